// The rows of a workbook's first sheet as text, streamed from the package: shared and inline
// strings as they are, numbers in plain decimals with a point ("0.00001", never "1e-05"), a
// formula by the value it was last computed to, a date or time cell as it reads ("31/01/2024",
// "31/01/2024 08:30", "08:30:15"), a truth value as "VERDADEIRO" or "FALSO", an error as its code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xlsx_package.h"

namespace vorn {

struct SheetRow {
    long number = 0;                 // as the sheet numbers it
    std::vector<std::string> cells;  // by column, up to the last filled one of those kept
    std::size_t width = 0;           // the last filled column's number, also beyond those kept
    std::string problem;             // a cell that has no value to take, for the row's error
};

class XlsxRows {
public:
    // Finds the first sheet of the package and what its cells refer to (shared strings, styles).
    explicit XlsxRows(int fd);
    ~XlsxRows();
    XlsxRows(const XlsxRows&) = delete;
    XlsxRows& operator=(const XlsxRows&) = delete;

    // The next row that has a cell, at most `kept` columns and `maxCellBytes` a cell; false at the
    // end of the sheet.
    bool next(SheetRow& row, std::size_t kept, std::size_t maxCellBytes);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorn
