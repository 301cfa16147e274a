#include "periods_csv.h"

#include "file_io.h"

namespace vorn {

std::string periodsCsv(const MainForm&) { return "\xEF\xBB\xBF"; }

void exportPeriodsCsv(const MainForm& window, const std::filesystem::path& file) {
    writeFileAtomically(file, periodsCsv(window));
}

}  // namespace vorn
