#include "periods_csv.h"

#include "file_io.h"

namespace vorn {

namespace {

// RFC 4180: a field that holds the delimiter, a quote or a line break goes between quotes, with
// its quotes doubled.
std::string field(const std::string& text, char delimiter) {
    if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields, char delimiter) {
    for (std::size_t c = 0; c < fields.size(); ++c) {
        if (c > 0) out += delimiter;
        out += field(fields[c], delimiter);
    }
    out += "\r\n";
}

std::string periodsCsv(const MainForm& window) {
    const char delimiter = csvDelimiter(window.form.decimalSeparator());
    const StringGrid& grid = window.periods.grdPeriodos;
    std::string out = kCsvByteOrderMark;
    appendCsvRecord(out, kPeriodsHeader, delimiter);
    for (int r = 1; r < grid.rowCount(); ++r) appendCsvRecord(out, grid.row(r), delimiter);
    return out;
}

void exportPeriodsCsv(const MainForm& window, const std::filesystem::path& file) {
    writeFileAtomically(file, periodsCsv(window));
}

}  // namespace vorn
