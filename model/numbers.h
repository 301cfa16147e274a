// Extended arithmetic with explicit fault checks, and the rounding helpers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace vorn {

// The calculations run in the x87 80-bit extended format.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the x87 80-bit format");

// An error that ends an event handler; the window shows its text in an error box.
class HandlerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An invalid operation, a division by zero or an overflow.
class ArithmeticFault : public HandlerError {
public:
    using HandlerError::HandlerError;
};

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

[[noreturn]] void raiseInvalidOperation();
[[noreturn]] void raiseDivisionByZero();
[[noreturn]] void raiseOverflow();

// An extended number whose every operation checks its result: a NaN from numbers is an invalid
// operation, an infinity from finite numbers an overflow, x/0 a division by zero (0/0 invalid).
// Formulas written with it read as they are written and stop at the first fault.
class Checked {
public:
    constexpr Checked(Extended v = 0) : value_(v) {}  // NOLINT: implicit on purpose
    constexpr Extended value() const { return value_; }

    friend Checked operator+(Checked a, Checked b) { return check(a.value_ + b.value_); }
    friend Checked operator-(Checked a, Checked b) { return check(a.value_ - b.value_); }
    friend Checked operator*(Checked a, Checked b) { return check(a.value_ * b.value_); }
    friend Checked operator/(Checked a, Checked b) {
        if (b.value_ == 0) [[unlikely]] divisionFault(a.value_);
        return check(a.value_ / b.value_);
    }
    friend bool operator==(Checked a, Checked b) { return a.value_ == b.value_; }
    friend auto operator<=>(Checked a, Checked b) { return a.value_ <=> b.value_; }

    // Inline: every step of the index goes through it, a call would cost more than the check.
    static Checked check(Extended result) {
        if (std::isnan(result)) [[unlikely]] raiseInvalidOperation();
        if (std::isinf(result)) [[unlikely]] raiseOverflow();
        return Checked(result);
    }

private:
    // x/0: invalid for 0/0 (and a NaN), a division by zero otherwise.
    [[noreturn]] static void divisionFault(Extended dividend);

    Extended value_;
};

// x raised to y by the power rule: y = 0 gives 1; 0 to a positive y gives 0; an integral y of
// magnitude up to 2147483647 multiplies by repeated squaring (negative x allowed); otherwise
// exp(y ln x), a fault for negative x. A negative x no further from 0 than 1e-15, a rounding
// residue, counts as 0 where y is not integral (and under the square root).
Checked power(Checked x, Checked y);
Checked squareRoot(Checked x);  // fault below 0
Checked log10(Checked x);       // division by zero at 0, invalid below 0
Checked naturalLog(Checked x);  // as log10

// An extended number stored into a double (an editor's bound): beyond the double range it
// overflows instead of becoming an infinity.
double narrowToDouble(Checked x);

// Rounds toward zero.
Extended truncate(Extended x);
// Conversions to int32 that saturate at the bounds (NaN gives 0) instead of overflowing.
std::int32_t truncateToInt32(Extended x);
std::int32_t roundToInt32(Extended x);  // halves to the even neighbour

}  // namespace vorn
