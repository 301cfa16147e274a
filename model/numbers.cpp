#include "numbers.h"

#include <cmath>

namespace vorn {

void raiseInvalidOperation() { throw ArithmeticFault(kInvalidOperation); }
void raiseDivisionByZero() { throw ArithmeticFault(kDivisionByZero); }
void raiseOverflow() { throw ArithmeticFault(kOverflow); }

void Checked::divisionFault(Extended dividend) {
    if (dividend == 0 || std::isnan(dividend)) raiseInvalidOperation();
    raiseDivisionByZero();
}

namespace {

Checked integralPower(Extended x, Extended y) {
    // power admits only whole y up to 2147483647 in magnitude, so this cast loses nothing.
    auto exponent = static_cast<std::uint64_t>(std::fabs(y));
    Checked result = 1;
    Checked base = x;
    while (exponent != 0) {
        // For y = 5, binary 101, the result takes x, skips x^2 and takes x^4.
        if (exponent & 1U) result = result * base;
        exponent >>= 1U;
        // No squaring after the last bit: its unused result could overflow and raise a fault
        // although the power itself fits.
        if (exponent != 0) base = base * base;
    }
    // 2 to the -3 is 1/8; a zero x with negative y divides by zero here.
    return y < 0 ? Checked(1) / result : result;
}

}  // namespace

namespace {

// A negative number this close to 0 is the last-bit residue of a sum or a quotient (1 - 1.0000…01),
// never a real input: real differences of three-decimal values are about 1e-3.
constexpr Extended kLargestResidue = 1e-15L;

Extended withoutResidue(Extended x) { return x < 0 && x >= -kLargestResidue ? 0 : x; }

}  // namespace

Checked power(Checked x, Checked y) {
    const Extended yv = y.value();
    if (yv == 0) return 1;
    const bool integral = yv == std::trunc(yv) && std::fabs(yv) <= 2147483647.0L;
    const Extended xv = integral ? x.value() : withoutResidue(x.value());
    if (xv == 0 && yv > 0) return 0;
    if (integral) return integralPower(xv, yv);
    return Checked::check(std::exp((y * naturalLog(xv)).value()));
}

Checked squareRoot(Checked x) {
    const Extended xv = withoutResidue(x.value());
    if (xv < 0) raiseInvalidOperation();
    return Checked::check(std::sqrt(xv));
}

Checked naturalLog(Checked x) {
    // The logarithm of 0 is minus infinity, which check would call an overflow.
    if (x.value() == 0) raiseDivisionByZero();
    if (x.value() < 0) raiseInvalidOperation();
    return Checked::check(std::log(x.value()));
}

Checked log10(Checked x) {
    if (x.value() == 0) raiseDivisionByZero();
    if (x.value() < 0) raiseInvalidOperation();
    return Checked::check(std::log10(x.value()));
}

double narrowToDouble(Checked x) {
    const double d = static_cast<double>(x.value());
    if (std::isinf(d)) raiseOverflow();
    return d;
}

Extended truncate(Extended x) { return std::trunc(x); }

namespace {

template <typename Rounded>
std::int32_t saturate(Extended x, Rounded rounded) {
    if (std::isnan(x)) return 0;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Rounded before the bounds are compared, so the final cast gets only values that fit; casting
    // others is undefined.
    const Extended r = rounded(x);
    if (r <= static_cast<Extended>(lo)) return lo;
    if (r >= static_cast<Extended>(hi)) return hi;
    return static_cast<std::int32_t>(r);
}

}  // namespace

std::int32_t truncateToInt32(Extended x) {
    return saturate(x, [](Extended v) { return std::trunc(v); });
}

std::int32_t roundToInt32(Extended x) {
    // To nearest, ties to even, as nearbyint in the default rounding mode, without its call: below
    // 2^63 the sum with 2^63 keeps no fraction, and rounds it so; from 2^63 on every value is whole.
    return saturate(x, [](Extended v) {
        constexpr Extended kNoFraction = 9223372036854775808.0L;  // 2^63
        const Extended magnitude = std::fabs(v);
        if (!(magnitude < kNoFraction)) return v;
        return std::copysign((magnitude + kNoFraction) - kNoFraction, v);
    });
}

}  // namespace vorn
