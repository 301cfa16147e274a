// A table as a spreadsheet workbook (.xlsx) of one sheet: a bold header row, then rows whose cells
// are numbers or text, written with libxlsxwriter.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// Whether the name ends in ".xlsx", in any case: the files written as workbooks.
bool namesWorkbook(const std::filesystem::path& file);

// Written as session files are: a failure leaves the previous file as it was (SessionError).
void writeXlsx(const std::filesystem::path& file, const Sheet& sheet);

// The rows a sheet holds, its header included.
inline constexpr long long kSheetRows = 1048576;
// The characters (UTF-16 units, as spreadsheets count them) a cell's text holds.
inline constexpr std::size_t kCellCharacters = 32767;

// Why a text cannot be a cell as it stands, in Portuguese ("" where it can): too long for a cell,
// or holding a control character (a tab and a line feed are text).
std::string cellTextProblem(std::string_view text);

// A workbook written row by row at a path, which the library opens itself when it is closed. Rows
// past a sheet's `rowsPerSheet` go on in a next sheet with the same header, named with its number
// ("Resultados 2"). With `constantMemory` each row goes to a temporary file once the next one
// starts (libxlsxwriter's constant_memory mode), so a sheet of any length takes the same memory.
// The library's own lines on standard error are kept from it: its failures are the errno that
// close() returns.
class SheetWriter {
public:
    SheetWriter(const std::filesystem::path& path, const std::string& name, const std::vector<std::string>& header,
                bool constantMemory, long long rowsPerSheet = kSheetRows);
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;
    ~SheetWriter();  // a workbook not closed is closed, and its file is left to the caller

    void write(const std::vector<SheetCell>& cells);  // the next row
    // Writes the file; 0 or the errno of a failure.
    int close();

private:
    struct Workbook;
    void addSheet(const std::string& name);
    void fail(int error);

    Workbook* book_;
    std::string name_;
    std::vector<std::string> header_;
    long long rowsPerSheet_;
    long long row_ = 0;  // in the current sheet
    int sheets_ = 0;
    int error_ = 0;  // a failure before the close
};

}  // namespace vorn
