// The one tolerance for extended results that pass through a logarithm, an exponential or a
// power: the x87 instructions behind them are not rounded alike by every maker's processors, so
// such a value may differ in its last bits from one machine to another. Values made of +, -, ×, ÷
// and the square root alone, and the three decimals the window shows, are compared exactly.
#pragma once

#include <cmath>
#include <limits>

namespace vorn {

// Units in the last place of the expected value that an actual value may lie from it. A processor
// rounds each logarithm or exponential within a unit of the last place; the formulas carry that
// difference on, up to some twenty units in VORNt (tried with every such result moved by 3 units).
inline constexpr int kProcessorUlps = 32;

// Whether `actual` lies within kProcessorUlps units in the last place of `expected`.
inline bool withinProcessorTolerance(long double expected, long double actual) {
    if (expected == actual) return true;
    if (!std::isfinite(expected) || !std::isfinite(actual)) return false;
    const long double magnitude = std::fabs(expected);
    const long double ulp = std::nextafter(magnitude, std::numeric_limits<long double>::infinity()) - magnitude;
    return std::fabs(actual - expected) <= kProcessorUlps * ulp;
}

}  // namespace vorn
