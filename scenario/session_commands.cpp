#include "session_commands.h"

#include "periods_csv.h"
#include "session_file.h"

namespace vorn::scenario {

namespace {

template <typename Command>
ErrorBox reported(Command&& command) {
    try {
        command();
    } catch (const SessionError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace

ErrorBox saveCommand(const MainForm& window, const std::filesystem::path& file) {
    return reported([&] { saveSession(window, file); });
}

ErrorBox exportPeriodsCommand(const MainForm& window, const std::filesystem::path& file) {
    return reported([&] { exportPeriodsCsv(window, file); });
}

ErrorBox openCommand(std::unique_ptr<MainForm>& window, const std::filesystem::path& file, std::string version) {
    ErrorBox fault;
    const ErrorBox error = reported([&] {
        window = openSession(file, window->form.decimalSeparator(), std::move(version), &fault);
    });
    return error ? error : fault;
}

}  // namespace vorn::scenario
