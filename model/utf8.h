// Text as the program takes it: well-formed UTF-8, without overlong or surrogate forms and nothing
// beyond U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vorn {

// A byte that goes on a character begun before it.
inline bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

namespace utf8_detail {

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte that starts none.
inline std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace utf8_detail

// Hands each character of the text to `each`, up to the first byte that is not well-formed UTF-8;
// that byte's offset, or nothing where the whole text is.
template <typename Each>
std::optional<std::size_t> eachCharacter(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8_detail::sequenceLength(static_cast<unsigned char>(text[i]));
        if (n == 0 || i + n > text.size()) return i;
        for (std::size_t k = 1; k < n; ++k)
            if (!isContinuation(text[i + k])) return i;
        const auto character = text.substr(i, n);
        // Overlong and surrogate forms of three and four bytes, and four beyond U+10FFFF.
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        if (n == 3 && ((character[0] == '\xE0' && second < 0xA0) || (character[0] == '\xED' && second >= 0xA0))) return i;
        if (n == 4 && ((character[0] == '\xF0' && second < 0x90) || (character[0] == '\xF4' && second >= 0x90))) return i;
        each(character);
        i += n;
    }
    return std::nullopt;
}

// The offset of the first byte that is not well-formed UTF-8, or nothing.
inline std::optional<std::size_t> malformedUtf8At(std::string_view text) {
    return eachCharacter(text, [](std::string_view) {});
}

inline bool wellFormedUtf8(std::string_view text) { return !malformedUtf8At(text); }

}  // namespace vorn
