// The quality of each stream from the Z of its enabled slots.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "numbers.h"

namespace vorn {

struct StreamQuality {
    Extended q = 1;
    int factors = 0;  // enabled slots counted
};

// One enabled slot as the quality sees it, in slot order.
// Q = z1 × z2^(1/2) × ... × zn^(1/n) over the enabled slots; a factor that faults makes Q 0.
struct SlotFactor {
    bool enabled;
    int zThousandths;
};
StreamQuality streamQuality(std::span<const SlotFactor> slotsInOrder);

// A looked-up Z as a slot holds it for its quality: thousandths, truncated. The lookup's Z lies
// from 0 to 1, so the truncation always fits.
inline std::int32_t zThousandths(Extended z) { return truncateToInt32(z * 1000); }

// The caption of a quality label: prefix, Q "%3.3f", " (", k, " fatores)".
std::string qualityCaption(const char* prefix, const StreamQuality& q, char separator);

}  // namespace vorn
