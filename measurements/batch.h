// The batch without a window: every row of a table of measurements entered in turn into a fresh
// window's arithmetic, and a table of results written, one row for each: its label (its number in
// the file where the table has no labels), Qe, Qs, Qr, CAD, CAIe, CAIs, VORNi (or the title's
// error text), the number of periods and VORNt of the periods table after the row, each with the
// window's digits. Both files stream, so memory stays flat whatever the length. The results are
// CSV in the convention of the table read, or a workbook where their name ends in ".xlsx".
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "xlsx_sheet.h"

namespace vorn {

inline constexpr int kBatchDone = 0;
inline constexpr int kBatchRowsWithoutIndex = 1;  // every row written, some with their error
inline constexpr int kBatchUnreadable = 2;        // nothing written; the reasons on `messages`

// Rows between two progress lines on `messages`.
inline constexpr long kBatchProgressRows = 100000;

// `results` must not name the table itself. Every bad row is reported (the first twenty) before
// the batch ends with nothing written. A workbook's rows go on in a next sheet past `rowsPerSheet`
// (a test lowers it).
int runBatch(const std::filesystem::path& table, const std::filesystem::path& results, std::ostream& messages,
             long long rowsPerSheet = kSheetRows);

}  // namespace vorn
