// A workbook's cells as a spreadsheet program reads them: xlsx_cells.py on Debian's openpyxl.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace vorn::testing {

// What a shell command prints, its standard error included.
inline std::string outputOf(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    if (!pipe) return "popen failed";
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    return out;
}

// What xlsx_cells.py prints for the file; `every` adds "--all" (every sheet, not the active one).
inline std::string cellsOf(const std::filesystem::path& file, bool every = false) {
    return outputOf("/usr/bin/python3 '" VORN_XLSX_CELLS_SCRIPT "' '" + file.string() + "'" + (every ? " --all" : ""));
}

}  // namespace vorn::testing
