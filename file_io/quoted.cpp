/*
 * Quotes a text for a message byte by byte, counting characters at their first bytes so that a cut
 * falls between them.
 */
#include "quoted.h"

#include <cstdio>

namespace vorn {

std::string inQuotes(std::string_view text, std::size_t characters) {
    std::string out = "“";
    std::size_t quoted = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0U) != 0x80;  // a character's first byte
        // With a limit of 2, "abc" stops at the c, while "ab" ends without the ellipsis.
        if (starts && quoted++ == characters) {
            out += "…";
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "”";
}

}  // namespace vorn
