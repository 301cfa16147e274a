/*
 * Builds the whole CSV text in memory, one record at a time, before the atomic writer gets it, so
 * the target file is not touched until the text is complete.
 */
#include "periods_csv.h"

#include "csv_text.h"
#include "file_io.h"

namespace vorn {

namespace {

void appendRecord(std::string& out, const StringGrid::Row& cells, char delimiter) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) out += delimiter;
        appendCsvField(out, cells[c], delimiter);
    }
    out += "\r\n";
}

}  // namespace

std::string periodsCsv(const MainForm& window) {
    const char delimiter = csvDelimiterFor(window.form.decimalSeparator());
    const StringGrid& grid = window.periods.grdPeriodos;
    std::string out(kByteOrderMark);
    appendRecord(out, kPeriodsHeader, delimiter);
    // Starts at 1 because row 0 of the grid is its header or a blank row, and kPeriodsHeader
    // already stands in its place.
    for (int r = 1; r < grid.rowCount(); ++r) appendRecord(out, grid.row(r), delimiter);
    return out;
}

void exportPeriodsCsv(const MainForm& window, const std::filesystem::path& file) {
    writeFileAtomically(file, periodsCsv(window));
}

}  // namespace vorn
