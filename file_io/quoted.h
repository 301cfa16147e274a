// How messages quote a text that comes from a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// At most this many characters of a text are quoted, unless a caller asks for fewer or more.
inline constexpr std::size_t kQuotedCharacters = 40;

// “text”: control characters written as JSON writes them ("\u0000"), so that a NUL does not end
// the message, and a text longer than `characters` cut after as many characters (never inside
// one) with "…". The text must be UTF-8.
std::string inQuotes(std::string_view text, std::size_t characters = kQuotedCharacters);

}  // namespace vorn
