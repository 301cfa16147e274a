#include "text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace vorn {

namespace {

// Built by appending: GCC 12 at -O3 reports a false overlap (-Wrestrict) for "'" + std::string.
std::string conversionMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message.append("'").append(text).append("' is not a valid floating point value");
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : HandlerError(conversionMessage(text)) {}

std::string shownBound(double bound, char separator) {
    std::string text = formatFixed(bound, 6, separator);
    while (text.back() == '0') text.pop_back();
    if (text.back() == separator) text.pop_back();
    return text;
}

std::string swapSeparator(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

namespace {

constexpr std::array<std::uint64_t, 7> kPowersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr int kLargestFastExponent = 40;  // |value| < 2^40: the scaled value fits 64 bits
__extension__ using Wide = unsigned __int128;

// A value rounded to a number of decimals as printf rounds it, for the values the program
// shows (finite, below 2^40, at most six decimals), without the C library, which is slow for
// long double: the 64-bit mantissa times 10^decimals is exact in 128 bits, and rounds to
// nearest with ties to even. `negative` holds for any negative value, those that round to zero
// and zero itself included, as printf writes their sign.
struct RoundedUnits {
    bool negative;
    std::uint64_t units;  // of the last decimal place
    std::uint64_t unit;   // 10^decimals
};

std::optional<RoundedUnits> roundedUnits(Extended value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
    // The x87 format holds the 64-bit mantissa m (its leading 1 explicit) and the biased exponent
    // e: |value| = m / 2^64 * 2^exponent, the fraction in [0.5, 1) as frexp gives it (a
    // subnormal's exponent is taken as the smallest normal one's: it rounds to zero either way).
    std::uint64_t mantissa = 0;
    std::uint16_t biased = 0;
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&biased, reinterpret_cast<const char*>(&value) + sizeof mantissa, sizeof biased);
    const int exponent = std::max(biased & 0x7FFF, 1) - 16382;
    if (exponent > kLargestFastExponent) return std::nullopt;
    const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(decimals)];
    const auto scaled = static_cast<Wide>(mantissa) * unit;
    const int shift = 64 - exponent;  // |value| * 10^decimals = scaled / 2^shift
    std::uint64_t units = 0;
    if (shift < 128) {
        units = static_cast<std::uint64_t>(scaled >> shift);
        const Wide rest = scaled - (static_cast<Wide>(units) << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (rest > half || (rest == half && units % 2 == 1)) ++units;
    }  // else below 2^-64 of a unit: rounds to zero
    return RoundedUnits{std::signbit(value), units, unit};
}

}  // namespace

void appendFixed(std::string& out, Extended value, int decimals, char separator) {
    if (const auto r = roundedUnits(value, decimals)) {
        std::array<char, 24> digits{};  // a 64-bit number's
        const auto write = [&](std::uint64_t n) {
            return static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr - digits.data());
        };
        if (r->negative) out += '-';
        out.append(digits.data(), write(r->units / r->unit));
        if (decimals > 0) {
            const std::size_t fraction = write(r->units % r->unit);
            out += separator;
            out.append(static_cast<std::size_t>(decimals) - fraction, '0');
            out.append(digits.data(), fraction);
        }
        return;
    }
    std::string text(64, '\0');
    for (;;) {
        auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
        if (ec == std::errc()) {
            text.resize(static_cast<std::size_t>(end - text.data()));
            break;
        }
        text.resize(text.size() * 4);  // very large numbers have thousands of digits
    }
    out += swapSeparator(std::move(text), '.', separator);
}

std::string formatFixed(Extended value, int decimals, char separator) {
    std::string out;
    appendFixed(out, value, decimals, separator);
    return out;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Checks the grammar and rewrites the number for from_chars: separator to '.', no leading '+'.
// Returns false for text that is no number.
bool normalise(std::string_view text, char separator, std::string& out, bool& negative) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t digits = 0;
    bool separatorSeen = false;
    out.clear();
    for (; i < n; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            out += c;
        } else if (c == separator && !separatorSeen) {
            separatorSeen = true;
            out += '.';
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) out += text[i++];
        std::size_t expDigits = 0;
        for (; i < n && isDigit(text[i]); ++i, ++expDigits) out += text[i];
        if (expDigits == 0) return false;
    }
    return i == n;
}

// The power of ten of the leading digit of a normalised number ("0.05" is -2, "12e3" is 4).
long decimalExponent(const std::string& digits) {
    const std::size_t e = std::min(digits.find('e'), digits.size());
    const std::size_t point = std::min(digits.find('.'), e);
    const std::size_t first = digits.find_first_of("123456789");
    long exponent = 0;
    if (e < digits.size()) {
        const char* begin = digits.data() + e + 1;
        if (*begin == '+') ++begin;
        if (std::from_chars(begin, digits.data() + digits.size(), exponent).ec != std::errc())
            exponent = *begin == '-' ? -1000000 : 1000000;  // beyond any double either way
    }
    if (first >= e) return -1;  // all zeros: zero itself, never out of range
    const long lead = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    return lead + exponent;
}

template <typename T>
std::optional<T> parse(std::string_view text, char separator) {
    std::string digits;
    bool negative = false;
    if (!normalise(text, separator, digits, negative)) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small a number reads as zero; too large a one does not fit and does not parse.
        if (decimalExponent(digits) >= 0) return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

// A number written plainly (a sign, at most 15 digits, decimals after one separator), as tables of
// measurements hold them, without the copy that the general parse makes: the integer of its digits
// and the power of ten are exact doubles, so their quotient is the double nearest to the number,
// the one from_chars gives. Anything else gives nothing.
std::optional<double> parsePlainDecimal(std::string_view text, char separator) {
    static constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kMostDigits = 15;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    std::uint64_t units = 0;  // wraps past 19 digits, which are refused below
    const auto digits = [&] {
        const char* first = p;
        for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) units = units * 10 + static_cast<unsigned>(*p - '0');
        return static_cast<std::size_t>(p - first);
    };
    const std::size_t whole = digits();
    std::size_t decimals = 0;
    if (whole > 0 && p != end && *p == separator) {
        ++p;
        decimals = digits();
        if (decimals == 0) return std::nullopt;
    }
    if (whole == 0 || p != end || whole + decimals > kMostDigits) return std::nullopt;
    const double value = static_cast<double>(units) / kExactPowersOfTen[decimals];
    return negative ? -value : value;
}

std::optional<double> parseDouble(std::string_view text, char separator) {
    if (const auto plain = parsePlainDecimal(text, separator)) return plain;
    return parse<double>(text, separator);
}
std::optional<Extended> parseExtended(std::string_view text, char separator) { return parse<Extended>(text, separator); }

// The quotient of two exact integers rounds as the parse of the decimal text does: both give
// the long double nearest to units / 10^decimals.
Extended shownValue(Extended value, int decimals) {
    if (const auto r = roundedUnits(value, decimals)) {
        const Extended shown = static_cast<Extended>(r->units) / static_cast<Extended>(r->unit);
        return r->negative ? -shown : shown;
    }
    return *parseExtended(formatFixed(value, decimals, '.'), '.');
}

Extended parseExtendedOrRaise(std::string_view text, char separator) {
    auto value = parseExtended(text, separator);
    if (!value) throw ConversionError(text);
    return *value;
}

}  // namespace vorn
