// vorn-scenario: drives the headless window from a script on standard input, one command a line,
// and prints what the script asks for. A script error (unknown command, name or property, or a
// malformed argument) is reported with its line number on standard error; the exit status is 2.
//
//   vorn-scenario [--decimal-separator C] [--version X.Y.Z] [--history FILE] < script
#include <iostream>
#include <memory>

#include "actions.h"
#include "live_commands.h"
#include "measurement_commands.h"
#include "printer.h"
#include "scenario_history.h"
#include "session_changes.h"
#include "session_commands.h"
#include "version.h"

namespace vorn::scenario {

namespace {

// The commands carried out on the headless window's controls.
class HeadlessDriver : public Driver {
public:
    explicit HeadlessDriver(const Options& options)
        : version_(options.version.value_or(buildVersion())),
          window_(std::make_unique<MainForm>(options.separator, version_)),
          changes_(std::make_unique<SessionChanges>(*window_)) {
        if (options.history) {
            history_ = std::make_unique<ScenarioHistory>(*options.history);
            history_->attach(*window_);
        }
        window_->sources.setClock(clock_);
    }

    ErrorBoxes show() override { return actions().show(); }
    ErrorBoxes slide(std::string_view s, std::int64_t position) override { return actions().slide(s, position); }
    ErrorBoxes type(std::string_view e, std::string_view text) override { return actions().type(e, text); }
    ErrorBoxes up(std::string_view e) override { return actions().up(e); }
    ErrorBoxes down(std::string_view e) override { return actions().down(e); }
    ErrorBoxes leave(std::string_view e) override { return actions().leave(e); }
    ErrorBoxes enter(std::string_view e) override { return actions().enter(e); }
    ErrorBoxes click(std::string_view c) override { return actions().click(c); }
    ErrorBoxes select(int row) override { return actions().select(row); }
    ErrorBoxes tick(std::string_view t) override { return actions().tick(t); }
    ErrorBoxes chart(double xValue) override { return actions().chart(xValue); }
    ErrorBoxes save(const std::filesystem::path& file) override {
        bool written = false;
        ErrorBoxes boxes = saveCommand(*window_, file, &written);
        if (written) changes_->markSaved();
        return boxes;
    }
    ErrorBoxes exportPeriods(const std::filesystem::path& file) override {
        return exportPeriodsCommand(*window_, file);
    }
    ImportBoxes importTable(const std::filesystem::path& file) override {
        ImportReport report = importCommand(*window_, file);
        return {std::move(report.errors), report.summary.value_or("")};
    }
    ErrorBoxes exportTemplate(const std::filesystem::path& file) override {
        return exportTemplateCommand(*window_, file);
    }
    ErrorBoxes exportChart(const std::filesystem::path&) override { return needsWindow("export-chart"); }
    ErrorBoxes exportReport(const std::filesystem::path&) override { return needsWindow("export-report"); }
    ErrorBoxes open(const std::filesystem::path& file) override {
        const MainForm* before = window_.get();
        ErrorBoxes boxes = openCommand(window_, file, version_);
        if (window_.get() != before) {
            changes_ = std::make_unique<SessionChanges>(*window_);
            if (history_) history_->attach(*window_);
            window_->sources.setClock(clock_);
        }
        return boxes;
    }
    ErrorBoxes source(std::string_view e, std::string_view address) override { return sourceCommand(*window_, e, address); }
    ErrorBoxes reading(std::string_view e, std::string_view payload) override {
        return readingCommand(*window_, e, payload);
    }
    ErrorBoxes await(std::string_view e, double seconds) override { return awaitCommand(*window_, *clock_, e, seconds); }
    std::vector<std::string> print(std::string_view name, std::string_view property) override {
        if (name == "history") return printHistory(history_ ? &history_->report() : nullptr, *window_, property);
        return printProperty(*window_, name, property);
    }
    bool modified() override { return changes_->modified(); }

private:
    Actions actions() const { return Actions(*window_); }
    // The chart and the report are drawn by the window, which this runner has not.
    static ErrorBoxes needsWindow(const char* command) {
        return {std::string(command) + " needs the window: run the script with vorn-window-scenario"};
    }

    std::string version_;
    std::shared_ptr<sources::ManualClock> clock_ = std::make_shared<sources::ManualClock>();  // of every window opened
    std::unique_ptr<MainForm> window_;  // an opened session replaces it
    std::unique_ptr<SessionChanges> changes_;  // of the window shown
    std::unique_ptr<ScenarioHistory> history_;  // with --history
};

}  // namespace

}  // namespace vorn::scenario

int main(int argc, char** argv) {
    using namespace vorn::scenario;
    const auto options = parseOptions(argc, argv, "vorn-scenario");
    if (!options) return kScriptFailure;
    HeadlessDriver driver(*options);
    return runScript(std::cin, driver, std::cout, std::cerr);
}
