// CSV text as the program writes it for spreadsheets: UTF-8 behind a byte-order mark, fields
// split by the delimiter that suits the decimal separator, RFC 4180 quoting.
#pragma once

#include <string>
#include <string_view>

#include "byte_order_mark.h"

namespace vorn {

// Spreadsheets of a comma locale split fields at ";", leaving the comma to the numbers.
constexpr char csvDelimiterFor(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }

// The field appended to `line`: between quotes, its quotes doubled, where it holds the
// delimiter, a quote or a line break.
void appendCsvField(std::string& line, std::string_view text, char delimiter);

}  // namespace vorn
