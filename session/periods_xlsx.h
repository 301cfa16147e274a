// The periods table as a spreadsheet workbook: the header in bold, then one row per period whose
// cells are numbers (the period's number whole, the others shown with three decimals), so that a
// spreadsheet reads them the same under any locale.
#pragma once

#include <filesystem>

#include "main_form.h"
#include "xlsx_sheet.h"

namespace vorn {

// A cell that is no number in the grid's own writing stays text.
Sheet periodsSheet(const MainForm& window);

// Written as session files are: a failure leaves the previous file as it was (SessionError).
void exportPeriodsXlsx(const MainForm& window, const std::filesystem::path& file);

}  // namespace vorn
