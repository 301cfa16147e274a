#include "session_commands.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "periods_csv.h"
#include "periods_xlsx.h"
#include "session_file.h"

namespace vorn {

namespace {

// Commits the window's edit, then runs the command; a SessionError is its error box. `done`, when
// given, tells whether the command itself succeeded (a fault of the commit is no failure of it).
template <typename Command>
ErrorBoxes committedThen(MainForm& window, Command&& command, bool* done = nullptr) {
    ErrorBoxes boxes = window.form.commitEdit();
    try {
        command();
        if (done) *done = true;
    } catch (const SessionError& e) {
        boxes.push_back(e.what());
    }
    return boxes;
}

}  // namespace

ErrorBoxes saveCommand(MainForm& window, const std::filesystem::path& file, bool* written) {
    if (written) *written = false;
    return committedThen(window, [&] { saveSession(window, file); }, written);
}

ErrorBoxes exportPeriodsCommand(MainForm& window, const std::filesystem::path& file) {
    return committedThen(window, [&] {
        if (namesWorkbook(file))
            exportPeriodsXlsx(window, file);
        else
            exportPeriodsCsv(window, file);
    });
}

ErrorBoxes openCommand(MainForm& window, const std::filesystem::path& file, std::string version,
                       std::unique_ptr<MainForm>& opened) {
    std::optional<std::string> fault;
    ErrorBoxes boxes = committedThen(window, [&] {
        opened = openSession(file, window.form.decimalSeparator(), std::move(version), &fault);
    });
    if (fault) boxes.push_back(*fault);
    return boxes;
}

ErrorBoxes openCommand(std::unique_ptr<MainForm>& window, const std::filesystem::path& file, std::string version) {
    std::unique_ptr<MainForm> opened;
    ErrorBoxes boxes = openCommand(*window, file, std::move(version), opened);
    if (opened) window = std::move(opened);
    return boxes;
}

}  // namespace vorn
