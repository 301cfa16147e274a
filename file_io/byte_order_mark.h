// UTF-8's byte-order mark: spreadsheets read a text file as UTF-8 by it, and a text that begins
// with it is read without it.
#pragma once

#include <string_view>

namespace vorn {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace vorn
