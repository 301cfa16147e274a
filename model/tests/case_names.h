// Readable names for the cases of parameterised suites, so that test names (and CTest's) say what
// the case is and stay the same from build to build. GoogleTest allows letters, digits and '_'.
#pragma once

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "numbers.h"

namespace vorn {

// The text with every other character spelt out as a word: "-1.5" gives "minus_1_point_5",
// "" gives "empty".
inline std::string caseName(std::string_view text) {
    if (text.empty()) return "empty";
    std::string name;
    bool inWord = false;  // the last piece was letters or digits
    const auto piece = [&](std::string_view word, bool isWord) {
        if (!name.empty() && (!inWord || !isWord)) name += '_';
        name += word;
        inWord = isWord;
    };
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (inWord) {
                name += c;
            } else {
                piece(std::string_view(&c, 1), true);
            }
            continue;
        }
        switch (c) {
        case ' ': piece("blank", false); break;
        case '.': piece("point", false); break;
        case ',': piece("comma", false); break;
        case '+': piece("plus", false); break;
        case '-': piece("minus", false); break;
        default: piece("char" + std::to_string(static_cast<unsigned char>(c)), false); break;
        }
    }
    return name;
}

// The shortest text that reads back as the same number: 2147483647.4L gives "2147483647.4",
// 1e20L gives "1e+20".
template <typename Number>
std::string numberText(Number x) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return {buffer, end};
}

// The separator as a word.
inline std::string separatorName(char separator) { return separator == ',' ? "comma" : "point"; }

}  // namespace vorn
