/*
 * Carries out the saving, exporting and opening of a session, turning a SessionError into an error
 * box's text and letting other exceptions through.
 */
#include "session_commands.h"

#include <optional>

#include "periods_csv.h"
#include "session_file.h"

namespace vorn::scenario {

namespace {

template <typename Command>
ErrorBoxes reported(Command&& command) {
    try {
        command();
    } catch (const SessionError& e) {
        return {e.what()};
    }
    return {};
}

}  // namespace

ErrorBoxes saveCommand(const MainForm& window, const std::filesystem::path& file) {
    return reported([&] { saveSession(window, file); });
}

ErrorBoxes exportPeriodsCommand(const MainForm& window, const std::filesystem::path& file) {
    return reported([&] { exportPeriodsCsv(window, file); });
}

ErrorBoxes openCommand(std::unique_ptr<MainForm>& window, const std::filesystem::path& file, std::string version) {
    std::optional<std::string> fault;
    ErrorBoxes error = reported([&] {
        // The assignment comes after openSession has returned, so a throw leaves the old window in
        // place.
        window = openSession(file, window->form.decimalSeparator(), std::move(version), &fault);
    });
    // A fault counts only when the opening succeeded, so at most one message is returned.
    if (error.empty() && fault) error.push_back(*fault);
    return error;
}

}  // namespace vorn::scenario
