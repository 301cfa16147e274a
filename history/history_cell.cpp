/*
 * Reads a cell's text as a number: text with exactly three decimals goes through integer
 * arithmetic, and other text falls through to the general parser.
 */
#include "history_cell.h"

#include "text.h"

namespace vorn {

namespace {

constexpr std::size_t kMostWholeDigits = 15;  // thousandths well inside 64 bits

}  // namespace

Extended cellValue(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    const std::size_t point = digits.size() >= 4 ? digits.size() - 4 : std::string_view::npos;
    if (point != std::string_view::npos && point >= 1 && point <= kMostWholeDigits && digits[point] == '.') {
        std::uint64_t units = 0;
        bool plain = true;
        for (std::size_t i = 0; i < digits.size() && plain; ++i) {
            if (i == point) continue;
            const char c = digits[i];
            plain = c >= '0' && c <= '9';
            // A character that is no digit still adds a meaningless amount here, but it clears
            // plain, so units is dropped.
            units = units * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (plain) {
            // "-12.345" gives units 12345, then 12.345, then its negative.
            const Extended value = static_cast<Extended>(units) / 1000;
            return negative ? -value : value;
        }
    }
    return parseExtendedOrRaise(text, '.');
}

}  // namespace vorn
