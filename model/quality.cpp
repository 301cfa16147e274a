#include "quality.h"

#include <string>

#include "text.h"

namespace vorn {

StreamQuality streamQuality(std::span<const SlotFactor> slotsInOrder) {
    StreamQuality result;
    for (const SlotFactor& slot : slotsInOrder) {
        if (!slot.enabled) continue;
        ++result.factors;  // a factor that faults still counts
        try {
            const Checked z = Checked(slot.zThousandths) / 1000;
            const Checked exponent = Checked(1) / result.factors;
            result.q = (Checked(result.q) * power(z, exponent)).value();
        } catch (const ArithmeticFault&) {
            result.q = 0;  // later factors multiply this 0
        }
    }
    return result;
}

std::string qualityCaption(const char* prefix, const StreamQuality& q, char separator) {
    return prefix + format3(q.q, separator) + " (" + std::to_string(q.factors) + " fatores)";
}

}  // namespace vorn
