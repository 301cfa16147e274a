// Numbers as the window shows and reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"
#include "text.h"

namespace vorn {
namespace {

// The text is both the expected output and the source of the test's name; gtest refuses duplicate
// names, so no two rows may share a text.
struct FormatCase {
    Extended value;
    int decimals;
    char separator;
    const char* text;
};

class FixedFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(FixedFormat, WritesFixedNotationWithTheSeparator) {
    const auto& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals, c.separator), c.text);
}

// 1e20 lies beyond the 64-bit integers, so its row fails if the whole part is held in one.
INSTANTIATE_TEST_SUITE_P(Cases, FixedFormat,
                         testing::Values(FormatCase{1, 3, '.', "1.000"}, FormatCase{1, 3, ',', "1,000"},
                                         FormatCase{0.375L, 3, ',', "0,375"},
                                         FormatCase{0.45419L, 3, '.', "0.454"},
                                         FormatCase{0.5559L, 3, '.', "0.556"},  // rounds to nearest
                                         FormatCase{-2.5L, 3, '.', "-2.500"},
                                         FormatCase{7.21L, 2, ',', "7,21"},
                                         FormatCase{1234567.891L, 2, '.', "1234567.89"},  // no grouping
                                         FormatCase{1e20L, 3, '.', "100000000000000000000.000"},
                                         FormatCase{0.0004L, 3, '.', "0.000"}),
                         [](const testing::TestParamInfo<FormatCase>& test) { return caseName(test.param.text); });

TEST(FixedFormat, WritesHugeNumbersInFull) {
    const std::string text = format3(1e300L, '.');
    // 1e300 has 301 digits before the separator; the separator and three decimals add 4. Only the
    // first two digits are compared, because extended holds a power of ten to about 19 digits and
    // the rest need not be zeros.
    EXPECT_EQ(text.size(), 301u + 4u);
    EXPECT_EQ(text.substr(0, 2), "10");
    EXPECT_EQ(text.substr(text.size() - 4), ".000");
}

// The C library's fixed notation, which the program's own must match byte for byte.
std::string printfFixed(Extended value, int decimals) {
    // snprintf cuts a longer text without an error, so the buffer must exceed the longest value:
    // the ones below stay under 2^83, which takes 25 digits, a sign, the point and 7 decimals.
    std::array<char, 512> text{};
    std::snprintf(text.data(), text.size(), "%.*Lf", decimals, value);
    return text.data();
}

TEST(FixedFormat, MatchesTheCLibraryAndReadsBackOnEveryKindOfValue) {
    // Picked for the edges of rounding: exact ties such as 0.125 at two decimals, the neighbours
    // on either side of the tie 0.0625, zeros of both signs, large powers of two and values far
    // too small to show.
    std::vector<Extended> values{0.0L, -0.0L, 0.0005L, -0.0004L, 0.125L, 0.375L, 2.5L, 3.5L, -2.5L,
                                 1.0005L, 999.9995L, std::ldexp(1.0L, 40) - 1, std::ldexp(1.0L, 40),
                                 std::ldexp(1.0L, 63), std::ldexp(1.0L, -70), -std::ldexp(1.0L, -70),
                                 std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::min(),
                                 std::nextafter(0.0625L, 1.0L), std::nextafter(0.0625L, 0.0L)};
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // The shift by 0 to 63 bits yields mantissas of many lengths; the exponent from -90 to 19
        // then spreads them from tiny fractions to large whole numbers.
        const auto mantissa = static_cast<Extended>(random() >> (random() % 64));
        values.push_back((random() % 2 ? -1 : 1) * std::ldexp(mantissa, static_cast<int>(random() % 110) - 90));
        values.push_back(static_cast<Extended>(random() % 2000000) / 8000);  // ties at every number of decimals
    }
    for (const Extended v : values)
        for (int decimals = 0; decimals <= 7; ++decimals) {
            const std::string text = printfFixed(v, decimals);
            ASSERT_EQ(formatFixed(v, decimals, '.'), text) << static_cast<double>(v) << " " << decimals;
            const Extended shown = shownValue(v, decimals), parsed = *parseExtended(text, '.');
            ASSERT_EQ(shown, parsed) << text;
            // Equality takes -0 and 0 as the same, so the sign is compared apart: -0.0004 at three
            // decimals is written -0.000 and must keep its minus.
            ASSERT_EQ(std::signbit(shown), std::signbit(parsed)) << text;
        }
}

struct ParseCase {
    const char* text;
    char separator;
    double value;
};

class Parse : public testing::TestWithParam<ParseCase> {};

TEST_P(Parse, ReadsTheNumber) {
    const auto& c = GetParam();
    const auto d = parseDouble(c.text, c.separator);
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(*d, c.value) << c.text;
    const auto e = parseExtended(c.text, c.separator);
    ASSERT_TRUE(e.has_value()) << c.text;
    // Extended holds 7.21 more closely than a double does, so the result is narrowed before
    // comparing. For 1e-400 extended still has a value above zero, and the narrowing makes it 0.
    EXPECT_EQ(static_cast<double>(*e), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Parse,
                         testing::Values(ParseCase{"1.5", '.', 1.5}, ParseCase{"1,5", ',', 1.5},
                                         ParseCase{"  2  ", '.', 2}, ParseCase{"+3", '.', 3},
                                         ParseCase{"-0.25", '.', -0.25}, ParseCase{"7.21", '.', 7.21},
                                         ParseCase{"1e3", '.', 1000}, ParseCase{"1E-2", ',', 0.01},
                                         ParseCase{"2,5e+1", ',', 25}, ParseCase{".5", '.', 0.5},
                                         ParseCase{"5.", '.', 5}, ParseCase{"007", '.', 7},
                                         ParseCase{"1e-400", '.', 0},  // too small reads as zero
                                         ParseCase{"0e999999", '.', 0}),
                         [](const testing::TestParamInfo<ParseCase>& test) {
                             return caseName(test.param.text) + "_with_" + separatorName(test.param.separator);
                         });

struct BadTextCase {
    const char* text;
    char separator;
};

class ParseRefused : public testing::TestWithParam<BadTextCase> {};

TEST_P(ParseRefused, GivesNothing) {
    const auto& c = GetParam();
    // parseExtended is not asked: 1e400 is refused here for the range of double but fits extended.
    EXPECT_FALSE(parseDouble(c.text, c.separator).has_value()) << c.text;
}

// Only the given separator is accepted: 1.5 fails with a comma and 1,5 with a point. The last
// row's exponent is too long for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Cases, ParseRefused,
                         testing::Values(BadTextCase{"", '.'}, BadTextCase{" ", '.'}, BadTextCase{"+", '.'},
                                         BadTextCase{"abc", '.'}, BadTextCase{"1.5", ','},
                                         BadTextCase{"1,5", '.'}, BadTextCase{"1.2.3", '.'},
                                         BadTextCase{"--1", '.'}, BadTextCase{"1e", '.'},
                                         BadTextCase{"1e+", '.'}, BadTextCase{"1 2", '.'},
                                         BadTextCase{"nan", '.'}, BadTextCase{"inf", '.'},
                                         BadTextCase{"0x10", '.'}, BadTextCase{".", '.'},
                                         BadTextCase{"1e400", '.'},  // does not fit a double
                                         BadTextCase{"-1e400", '.'}, BadTextCase{"1e99999999999999999999", '.'}),
                         [](const testing::TestParamInfo<BadTextCase>& test) {
                             return caseName(test.param.text) + "_with_" + separatorName(test.param.separator);
                         });

// Numbers as tables hold them, of every length up to the 17 digits a double can need, with and
// without decimals and signs: each reads as the C library reads it, to the last bit.
TEST(Parse, ReadsPlainDecimalsAsTheCLibraryDoes) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 200000; ++i) {
        const int digits = static_cast<int>(random() % 17) + 1;
        const int decimals = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        std::string text = random() % 4 == 0 ? "-" : (random() % 8 == 0 ? "+" : "");
        for (int d = 0; d < digits; ++d) {
            // With 5 digits and 2 decimals the comma goes before the digit at index 3. When all
            // digits are decimals it falls before the first, and a 0 is put ahead, as in 0,123.
            if (d == digits - decimals && decimals > 0) text += d == 0 ? "0," : ",";
            text += static_cast<char>('0' + random() % 10);
        }
        std::string withPoint = text;
        // strtod expects a point in the default C locale and would stop at a comma, reading 1,5 as
        // 1.
        std::replace(withPoint.begin(), withPoint.end(), ',', '.');
        const auto parsed = parseDouble(text, ',');
        ASSERT_TRUE(parsed.has_value()) << text;
        const double expected = std::strtod(withPoint.c_str(), nullptr);
        // Texts such as -0,00 give a negative zero, which the equality below cannot tell from
        // zero.
        ASSERT_EQ(std::signbit(*parsed), std::signbit(expected)) << text;
        ASSERT_EQ(*parsed, expected) << text;
    }
}

TEST(ParseExtended, TakesTheWiderRange) {
    // 1e400 exceeds the largest double, about 1.8e308, yet fits extended, whose limit lies near
    // 1.2e4932; 1e5000 exceeds both.
    EXPECT_EQ(parseExtended("1e400", '.'), 1e400L);
    EXPECT_FALSE(parseExtended("1e5000", '.').has_value());
}

TEST(ParseExtended, RaisesTheConversionErrorWithTheText) {
    EXPECT_EQ(parseExtendedOrRaise("2,5", ','), 2.5L);
    try {
        (void)parseExtendedOrRaise("12a", '.');
        // Reached only if nothing was thrown; without it a quiet return would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        // what() returns a char pointer, so EXPECT_EQ would compare addresses instead of the text.
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace vorn
