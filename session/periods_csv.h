// The periods table as CSV: the header and the rows as the grid shows them, UTF-8 with a
// byte-order mark, RFC 4180 quoting and CRLF line ends; ";" between fields where the decimal
// separator is the comma, "," otherwise.
#pragma once

#include <filesystem>
#include <string>

#include "csv_text.h"
#include "main_form.h"
#include "session_error.h"

namespace vorn {

std::string periodsCsv(const MainForm& window);

// Written as session files are: a failure leaves the previous file as it was (SessionError).
void exportPeriodsCsv(const MainForm& window, const std::filesystem::path& file);

}  // namespace vorn
