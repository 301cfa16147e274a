// The instantaneous index VORNi and its indicators.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "numbers.h"

namespace vorn {

// The numbers the index reads: Vf, Ve, Vs, Vr, Vd as the editors show them, Qd the design
// quality, Qe, Qs, Qr the stream qualities.
struct IndexValues {
    Extended Vf, Ve, Qe, Vs, Qs, Vr, Qr, Vd, Qd;
};

struct IndexInputs : IndexValues {
    bool reuse;  // the reuse switch: the entry is mixed with the reused water
};

struct IndexResult {
    Extended CAD, CAIe, CAIs, VORNi;
};

struct IndexFailure {
    std::string error;  // may be empty
};

inline constexpr Extended kIndexFailed = -2;

// CAD, CAIe, CAIs and VORNi, or the failure with its error text. Never throws.
std::variant<IndexResult, IndexFailure> calculateIndex(const IndexInputs& in);

// The lines of the instant results list for a successful calculation.
std::vector<std::string> indexLines(const IndexInputs& in, const IndexResult& r, char separator);

}  // namespace vorn
