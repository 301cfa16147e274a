// Numbers as the window shows and reads them, with the locale's decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numbers.h"

namespace vorn {

// The text of a number that does not parse, as the error box shows it.
class ConversionError : public HandlerError {
public:
    explicit ConversionError(std::string_view text);
};

// The text with every decimal separator `from` written as `to`: a number's text between a file,
// which writes a point, and the window, which writes the locale's separator.
std::string swapSeparator(std::string text, char from, char to);

// The text without the blanks (spaces and tabs) at its ends, as a table's cell is read.
inline std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0, end = text.size();
    while (first < end && blank(text[first])) ++first;
    while (end > first && blank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// Fixed notation with the given number of decimals ("%3.3f" is 3, "%2.2f" and "%3.2f" are 2),
// no thousands grouping, the given decimal separator.
std::string formatFixed(Extended value, int decimals, char separator);
void appendFixed(std::string& out, Extended value, int decimals, char separator);  // the same, added to `out`
inline std::string format3(Extended value, char separator) { return formatFixed(value, 3, separator); }
inline std::string format2(Extended value, char separator) { return formatFixed(value, 2, separator); }

// A bound as messages show it: the shortest text, to six decimals, that says it exactly enough
// to compare a value with.
std::string shownBound(double bound, char separator);

// Parses a decimal number written with the given separator: optional blanks, an optional sign,
// digits with at most one separator, an optional exponent. Text that is not such a number, or
// whose value does not fit a double, gives nothing.
std::optional<double> parseDouble(std::string_view text, char separator);
// The same for a number written plainly: an optional sign, 1 to 15 digits, and where there is a
// separator at least one digit on either side of it; nothing for any other text.
std::optional<double> parsePlainDecimal(std::string_view text, char separator);
std::optional<Extended> parseExtended(std::string_view text, char separator);
// The value the window shows: what formatFixed(value, decimals, …) reads back as.
Extended shownValue(Extended value, int decimals);
// As parseExtended, but a text that does not parse raises ConversionError.
Extended parseExtendedOrRaise(std::string_view text, char separator);

// The locale's way of writing numbers, held once by the form: every editor and the chart show
// and read their numbers through it, so a change of the separator reaches them all.
class NumberFormat {
public:
    explicit NumberFormat(char decimalSeparator = '.') : separator_(decimalSeparator) {}
    char decimalSeparator() const { return separator_; }
    void setDecimalSeparator(char c) { separator_ = c; }

    std::string format2(Extended value) const { return formatFixed(value, 2, separator_); }
    std::string format3(Extended value) const { return formatFixed(value, 3, separator_); }
    std::optional<double> parseDouble(std::string_view text) const { return vorn::parseDouble(text, separator_); }

private:
    char separator_;
};

}  // namespace vorn
