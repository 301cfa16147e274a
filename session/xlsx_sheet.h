// A table as a spreadsheet workbook (.xlsx) of one sheet: a bold header row, then rows whose cells
// are numbers or text, written with libxlsxwriter.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "session_error.h"

namespace vorn {

// A whole number, shown without decimals (a period's number).
struct WholeNumber {
    long long value;
};
// A cell: text as it is, a whole number, or a number shown with three decimals (the spreadsheet
// keeps the value and shows it with its own decimal separator).
using SheetCell = std::variant<std::string, WholeNumber, double>;

struct Sheet {
    std::string name;  // the sheet's tab; at most 31 characters, none of []:*?/\ .
    std::vector<std::string> header;
    std::vector<std::vector<SheetCell>> rows;
};

// Written as session files are: a failure leaves the previous file as it was (SessionError).
void writeXlsx(const std::filesystem::path& file, const Sheet& sheet);

}  // namespace vorn
