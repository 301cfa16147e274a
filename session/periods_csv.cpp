#include "periods_csv.h"

#include "csv_text.h"
#include "file_io.h"

namespace vorn {

std::string periodsCsv(const MainForm& window) {
    const char delimiter = csvDelimiterFor(window.form.decimalSeparator());
    const StringGrid& grid = window.periods.grdPeriodos;
    std::string out(kByteOrderMark);
    appendCsvRecord(out, kPeriodsHeader, delimiter);
    for (int r = 1; r < grid.rowCount(); ++r) appendCsvRecord(out, grid.row(r), delimiter);
    return out;
}

void exportPeriodsCsv(const MainForm& window, const std::filesystem::path& file) {
    writeFileAtomically(file, periodsCsv(window));
}

}  // namespace vorn
