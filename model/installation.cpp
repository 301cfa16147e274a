#include "installation.h"

#include "utf8.h"

namespace vorn {

namespace {

bool isControl(std::string_view character) {
    const auto c = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return c < 0x20 || c == 0x7F;
    // C1 controls U+0080 to U+009F, and the line and paragraph separators U+2028, U+2029.
    if (character.size() == 2) return c == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    return character == "\u2028" || character == "\u2029";
}

// What the field holds of a text: its characters up to the first malformed byte, controls dropped,
// at most the maximum length.
std::string fieldText(std::string_view text) {
    std::string out;
    std::size_t count = 0;
    eachCharacter(text, [&](std::string_view c) {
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
    const bool wellFormed = !eachCharacter(name, [&](std::string_view c) {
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
