// The power rule, the checked operations and the integer conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "case_names.h"
#include "numbers.h"

namespace vorn {
namespace {

// Runs tables of inputs through the checked arithmetic and compares each result, or the message of
// the fault it throws, with the expected one. The values are compared exactly, without a
// tolerance, so a change of one unit in the last place shows. Power and the checked operators
// report trouble by throwing an ArithmeticFault, whose text is what the fault tests match, while
// the int32 conversions throw nothing here and saturate instead. The tests share only constants
// and can run in any order.
constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

struct PowerCase {
    Extended x, y, expected;
};

class PowerRule : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerRule, GivesTheValueOfTheRule) {
    const auto& c = GetParam();
    EXPECT_EQ(power(c.x, c.y).value(), c.expected) << c.x << " ^ " << c.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerRule,
                         testing::Values(PowerCase{0, 0, 1},               // y = 0 wins over x = 0
                                         PowerCase{-3, 0, 1},
                                         PowerCase{0, 2.5L, 0},            // 0 to a positive y
                                         PowerCase{0, 3, 0},
                                         PowerCase{-2, 3, -8},             // integral y: negative x allowed
                                         PowerCase{-2, -2, 0.25L},
                                         PowerCase{2, 10, 1024},
                                         PowerCase{10, -1, 1 / 10.0L},
                                         PowerCase{-1, 2147483647.0L, -1},  // largest integral exponent
                                         PowerCase{-0.25L, 1, -0.25L},
                                         PowerCase{0.5L, 20000, 0},       // underflow is no fault
                                         // a rounding residue below 0 counts as 0 for a y not whole
                                         PowerCase{-1e-15L, 0.5L, 0},
                                         PowerCase{-1e-19L, 0.25L, 0},
                                         PowerCase{-1e-15L, 3, -1e-15L * 1e-15L * 1e-15L}),
                         [](const testing::TestParamInfo<PowerCase>& test) {
                             // The two operands make the name, so a second row with the same x and
                             // y would give a duplicate, which gtest refuses.
                             return caseName(numberText(test.param.x)) + "_to_" + caseName(numberText(test.param.y));
                         });

// The name becomes part of the test's name: it must be unique and hold only letters, digits and
// underscores.
struct FaultCase {
    const char* name;
    Extended x, y;
    const char* message;
};

class PowerFault : public testing::TestWithParam<FaultCase> {};

TEST_P(PowerFault, RaisesTheFault) {
    const auto& c = GetParam();
    try {
        (void)power(c.x, c.y);
        // Reached only if power returns. An exception of another type passes the catch below and
        // gtest reports it as a failure.
        ADD_FAILURE() << c.x << " ^ " << c.y << " did not fault";
    } catch (const ArithmeticFault& e) {
        // Both sides are C strings, so EXPECT_EQ would compare their addresses instead of their
        // text.
        EXPECT_STREQ(e.what(), c.message) << c.x << " ^ " << c.y;
    }
}

// The rows pin which fault wins. With y = -0.5 the base -1e-16 first counts as 0, so it divides by
// zero instead of being invalid; -1.0001e-15 lies just past the residue limit and stays negative.
// 2 to -20000 would be a tiny number, yet 2 to 20000 is formed first and overflows. 2147483648 is
// one above the largest int32, and 1.5 to that power needs exp of about 8.7e8.
INSTANTIATE_TEST_SUITE_P(Cases, PowerFault,
                         testing::Values(FaultCase{"negative_to_a_half", -2, 0.5L, kInvalidOperation},
                                         FaultCase{"negative_to_a_third", -8, 1 / 3.0L, kInvalidOperation},
                                         FaultCase{"beyond_a_residue", -1.0001e-15L, 0.5L, kInvalidOperation},
                                         FaultCase{"residue_to_minus_a_half", -1e-16L, -0.5L, kDivisionByZero},
                                         FaultCase{"zero_to_minus_one", 0, -1, kDivisionByZero},
                                         FaultCase{"zero_to_minus_a_half", 0, -0.5L, kDivisionByZero},  // ln 0
                                         FaultCase{"ten_to_5000", 10, 5000, kOverflow},
                                         FaultCase{"largest_squared", kMax, 2, kOverflow},
                                         // the power overflows before it is inverted
                                         FaultCase{"two_to_minus_20000", 2, -20000, kOverflow},
                                         // beyond int32: exp(y ln x)
                                         FaultCase{"beyond_int32", 1.5L, 2147483648.0L, kOverflow},
                                         FaultCase{"nan_exponent", 2, kNaN, kInvalidOperation}),
                         [](const testing::TestParamInfo<FaultCase>& test) { return std::string(test.param.name); });

// Turns the outcome of an operation into text, so that a missing fault shows as "no fault" beside
// the expected message. The operation comes as a callable because it must throw inside this try;
// its result is dropped, and other exception types pass through.
template <typename Op>
std::string faultOf(Op op) {
    try {
        (void)op();
    } catch (const ArithmeticFault& e) {
        return e.what();
    }
    return "no fault";
}

TEST(CheckedOperations, RaiseTheirFaults) {
    // The operands are Checked so that the checked operators are chosen: on plain Extended values
    // 1 / 0 would give infinity without a throw.
    const Checked zero = 0, one = 1, minusOne = -1, max = kMax;
    EXPECT_EQ(faultOf([&] { return one / zero; }), kDivisionByZero);
    EXPECT_EQ(faultOf([&] { return minusOne / zero; }), kDivisionByZero);
    // 0 / 0 has no limit to speak of and counts as invalid, unlike a nonzero number over 0.
    EXPECT_EQ(faultOf([&] { return zero / zero; }), kInvalidOperation);
    EXPECT_EQ(faultOf([&] { return max * Checked(2); }), kOverflow);
    EXPECT_EQ(faultOf([&] { return max + max; }), kOverflow);
    EXPECT_EQ(faultOf([&] { return Checked(-kMax) - max; }), kOverflow);
    EXPECT_EQ(faultOf([&] { return squareRoot(minusOne); }), kInvalidOperation);
    // The same residue limit as in power: -1e-15 still has the root 0, this value faults.
    EXPECT_EQ(faultOf([&] { return squareRoot(Checked(-1.0001e-15L)); }), kInvalidOperation);
    EXPECT_EQ(faultOf([&] { return log10(zero); }), kDivisionByZero);
    EXPECT_EQ(faultOf([&] { return log10(minusOne); }), kInvalidOperation);
    EXPECT_EQ(faultOf([&] { return naturalLog(zero); }), kDivisionByZero);
    EXPECT_EQ(faultOf([&] { return naturalLog(minusOne); }), kInvalidOperation);
}

TEST(CheckedOperations, NarrowToADoubleOnlyWithinItsRange) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    EXPECT_EQ(narrowToDouble(Checked(0.1L)), 0.1);  // rounded to the nearest double
    EXPECT_EQ(narrowToDouble(Checked(-kLargest)), -kLargest);
    // Twice the largest double still fits an Extended, so the multiplication passes and the fault
    // comes from the narrowing.
    EXPECT_EQ(faultOf([] { return narrowToDouble(Checked(2) * kLargest); }), kOverflow);
    EXPECT_EQ(faultOf([] { return narrowToDouble(Checked(-2) * kLargest); }), kOverflow);
}

TEST(CheckedOperations, ComputeInExtended) {
    // Equal only if the quotient keeps extended precision; a detour through double would lose the
    // last digits.
    EXPECT_EQ((Checked(1) / Checked(3)).value(), 1 / 3.0L);
    EXPECT_EQ(log10(Checked(1)).value(), 0);
    EXPECT_EQ(squareRoot(Checked(2.25L)).value(), 1.5L);
    EXPECT_EQ(squareRoot(Checked(-1e-15L)).value(), 0);  // a rounding residue counts as 0
    // The quotient lies below the smallest normal Extended and must come back as it is.
    EXPECT_EQ((Checked(std::numeric_limits<Extended>::min()) / Checked(1e10L)).value(),
              std::numeric_limits<Extended>::min() / 1e10L);  // underflow is no fault
}

struct RoundingCase {
    Extended x;
    std::int32_t truncated, rounded;
};

class IntegerConversion : public testing::TestWithParam<RoundingCase> {};

TEST_P(IntegerConversion, TruncatesAndRoundsHalvesToEven) {
    const auto& c = GetParam();
    EXPECT_EQ(truncateToInt32(c.x), c.truncated) << c.x;
    EXPECT_EQ(roundToInt32(c.x), c.rounded) << c.x;
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Ties go to the even neighbour: 1.5 and 2.5 both round to 2. At the upper end 2147483647.6 would
// round to 2147483648, which int32 cannot hold, so it stays at the maximum. NaN gives 0 from both
// conversions.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerConversion,
                         testing::Values(RoundingCase{0.5L, 0, 0}, RoundingCase{1.5L, 1, 2},
                                         RoundingCase{2.5L, 2, 2}, RoundingCase{-0.5L, 0, 0},
                                         RoundingCase{-1.5L, -1, -2}, RoundingCase{-2.5L, -2, -2},
                                         RoundingCase{2.9L, 2, 3}, RoundingCase{-2.9L, -2, -3},
                                         RoundingCase{149.99999999L, 149, 150},
                                         RoundingCase{2147483647.4L, kIntMax, kIntMax},
                                         RoundingCase{2147483647.6L, kIntMax, kIntMax},  // saturates
                                         RoundingCase{-2147483648.6L, kIntMin, kIntMin},
                                         RoundingCase{1e20L, kIntMax, kIntMax}, RoundingCase{-1e20L, kIntMin, kIntMin},
                                         RoundingCase{kInf, kIntMax, kIntMax}, RoundingCase{-kInf, kIntMin, kIntMin},
                                         RoundingCase{kNaN, 0, 0}),
                         [](const testing::TestParamInfo<RoundingCase>& test) {
                             return caseName(numberText(test.param.x));
                         });

// Against the C library's rounding to nearest, ties to even: halves, values next to them, and
// magnitudes up to 2^64 and beyond.
TEST(IntegerConversion, RoundsAsNearbyintOnEveryKindOfValue) {
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(24);
    for (int i = 0; i < 100000; ++i) {
        // The random shift varies the length of the mantissa, so short and long bit patterns both
        // occur.
        const auto mantissa = static_cast<Extended>(random() >> (random() % 64));
        // The exponent runs from -70 to 9, which spreads the values from tiny fractions to almost
        // 2^73.
        Extended x = std::ldexp(mantissa, static_cast<int>(random() % 80) - 70);
        if (i % 3 == 0) x = std::floor(x) + 0.5L;
        // When i is also a multiple of 3 this steps just off a tie: the neighbour above 2.5 must
        // round to 3, the one below to 2.
        if (i % 5 == 0) x = std::nextafter(x, random() % 2 ? kInf : -kInf);
        if (random() % 2) x = -x;
        // nearbyint follows the current rounding mode; the test relies on the default, to nearest
        // with ties to even.
        const Extended expected = std::nearbyint(x);
        // The limits are tested before the cast, since casting a value outside int32 is undefined.
        const std::int32_t saturated = expected >= kIntMax ? kIntMax : expected <= kIntMin ? kIntMin : static_cast<std::int32_t>(expected);
        ASSERT_EQ(roundToInt32(x), saturated) << numberText(x);
    }
}

TEST(Truncate, RoundsTowardZero) {
    EXPECT_EQ(truncate(2.7L), 2);
    EXPECT_EQ(truncate(-2.7L), -2);
    // The result stays an Extended, so a value far beyond int32 comes back unchanged where
    // truncateToInt32 would saturate.
    EXPECT_EQ(truncate(1e30L), 1e30L);
}

}  // namespace
}  // namespace vorn
