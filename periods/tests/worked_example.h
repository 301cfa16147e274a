// The periods of the worked example, as their cells give them (three-decimal texts parsed to
// extended), and its settings Vf = Vd = 1000, Qd = 1 with an exit quality of the moment below Qd.
#pragma once

#include "set_index.h"

namespace vorn {

inline constexpr PeriodValues kFirst{10, 0.8L, 8, 0.5L};
inline constexpr PeriodValues kSecond{20, 0.7L, 16, 0.4L};
inline constexpr SetIndexSettings kSettings{.Vf = 1000, .Vd = 1000, .Qd = 1, .Qs = 0.5L};

}  // namespace vorn
