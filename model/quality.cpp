#include "quality.h"

#include <array>
#include <exception>
#include <string>

#include "text.h"

namespace vorn {

namespace {

// z^(1/n), the n-th factor of a quality, by the power rule.
Checked factorPower(int zThousandths, int n) { return power(Checked(zThousandths) / 1000, Checked(1) / n); }

// factorPower for every Z a lookup gives (0 to 1000 thousandths) and every place in a stream
// (1 to 10), computed once: the x87 logarithm and exponential it takes cost more than the rest of
// a row together. A factor that faults is kept as its fault.
class FactorPowers {
public:
    static constexpr int kLargestZ = 1000, kPlaces = 10;

    FactorPowers() {
        for (int n = 1; n <= kPlaces; ++n)
            for (int z = 0; z <= kLargestZ; ++z) {
                Entry& e = table_[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(z)];
                try {
                    e.value = factorPower(z, n).value();
                } catch (const ArithmeticFault& fault) {
                    e.fault = std::make_exception_ptr(fault);
                }
            }
    }

    Checked operator()(int zThousandths, int n) const {
        if (zThousandths < 0 || zThousandths > kLargestZ || n > kPlaces) return factorPower(zThousandths, n);
        const Entry& e = table_[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(zThousandths)];
        if (e.fault) std::rethrow_exception(e.fault);
        return e.value;
    }

private:
    struct Entry {
        Extended value = 0;
        std::exception_ptr fault;
    };
    std::array<std::array<Entry, kLargestZ + 1>, kPlaces> table_;
};

}  // namespace

StreamQuality streamQuality(std::span<const SlotFactor> slotsInOrder) {
    static const FactorPowers powers;
    StreamQuality result;
    for (const SlotFactor& slot : slotsInOrder) {
        if (!slot.enabled) continue;
        ++result.factors;  // a factor that faults still counts
        try {
            result.q = (Checked(result.q) * powers(slot.zThousandths, result.factors)).value();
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
