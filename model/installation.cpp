#include "installation.h"

namespace vorn {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isControl(std::string_view character) {
    const auto c = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return c < 0x20 || c == 0x7F;
    // C1 controls U+0080 to U+009F, and the line and paragraph separators U+2028, U+2029.
    if (character.size() == 2) return c == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    return character == "\u2028" || character == "\u2029";
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Splits the text into its characters; false at the first byte that is not well-formed UTF-8.
template <typename Each>
bool forEachCharacter(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if (!isContinuation(text[i + k])) return false;
        const auto character = text.substr(i, n);
        // Overlong and surrogate forms of three and four bytes.
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        if (n == 3 && ((character[0] == '\xE0' && second < 0xA0) || (character[0] == '\xED' && second >= 0xA0))) return false;
        if (n == 4 && ((character[0] == '\xF0' && second < 0x90) || (character[0] == '\xF4' && second >= 0x90))) return false;
        each(character);
        i += n;
    }
    return true;
}

// What the field holds of a text: its characters up to the first malformed byte, controls dropped,
// at most the maximum length.
std::string fieldText(std::string_view text) {
    std::string out;
    std::size_t count = 0;
    forEachCharacter(text, [&](std::string_view c) {
        if (count == kInstallationNameMaxLength || isControl(c)) return;
        out += c;
        ++count;
    });
    return out;
}

}  // namespace

std::string shownInstallation(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return kSampleInstallation;
    return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

bool validInstallationName(std::string_view name) {
    std::size_t count = 0;
    bool controls = false;
    const bool wellFormed = forEachCharacter(name, [&](std::string_view c) {
        ++count;
        controls = controls || isControl(c);
    });
    return wellFormed && !controls && count <= kInstallationNameMaxLength;
}

void TextField::type(std::string_view text) {
    if (enabled()) setText(text);
}

void TextField::setText(std::string_view text) {
    std::string held = fieldText(text);
    if (held == text_) return;
    text_ = std::move(held);
    changed();
    if (onChange) onChange();
}

}  // namespace vorn
