/*
 * Turns the periods grid into a sheet of typed cells, whole numbers in the first column and
 * decimals in the others, and hands the finished sheet to the workbook writer.
 */
#include "periods_xlsx.h"

#include <charconv>

#include "text.h"

namespace vorn {

namespace {

SheetCell periodNumber(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "12" becomes 12, while "12a", " 12", an empty text
    // and a number too large for long long stay text.
    if (ec != std::errc() || end != text.data() + text.size()) return text;
    return WholeNumber{value};
}

// The grid's cells are written with the window's separator, so they must be read with the same
// one.
SheetCell measure(const std::string& text, char separator) {
    if (const auto value = parseDouble(text, separator)) return *value;
    return text;
}

}  // namespace

Sheet periodsSheet(const MainForm& window) {
    const char separator = window.form.decimalSeparator();
    const StringGrid& grid = window.periods.grdPeriodos;
    Sheet sheet{.name = "Períodos", .header = {kPeriodsHeader.begin(), kPeriodsHeader.end()}, .rows = {}};
    for (int r = 1; r < grid.rowCount(); ++r) {
        const StringGrid::Row& cells = grid.row(r);
        std::vector<SheetCell>& row = sheet.rows.emplace_back();
        row.push_back(periodNumber(cells[0]));
        for (std::size_t c = 1; c < cells.size(); ++c) row.push_back(measure(cells[c], separator));
    }
    return sheet;
}

void exportPeriodsXlsx(const MainForm& window, const std::filesystem::path& file) {
    writeXlsx(file, periodsSheet(window));
}

}  // namespace vorn
