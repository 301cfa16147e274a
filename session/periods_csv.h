// The periods table as CSV: the header and the rows as the grid shows them, UTF-8 with a
// byte-order mark, RFC 4180 quoting and CRLF line ends; ";" between fields where the decimal
// separator is the comma, "," otherwise.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "main_form.h"
#include "session_error.h"

namespace vorn {

inline constexpr const char* kCsvByteOrderMark = "\xEF\xBB\xBF";
// Spreadsheets of a comma locale split fields at ";", leaving the comma to the numbers.
inline char csvDelimiter(char decimalSeparator) { return decimalSeparator == ',' ? ';' : ','; }
// One record, its fields quoted where they need it, ended by CRLF.
void appendCsvRecord(std::string& out, std::span<const std::string> fields, char delimiter);

std::string periodsCsv(const MainForm& window);

// Written as session files are: a failure leaves the previous file as it was (SessionError).
void exportPeriodsCsv(const MainForm& window, const std::filesystem::path& file);

}  // namespace vorn
