// The history of a scenario run (--history FILE): the periods of the runner's window go to the
// SQLite file as the window's own history writes them, and `print history.count`,
// `print history.last` and `print history.VORNt` read it back once every period recorded so far
// is written.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "history_database.h"
#include "history_recorder.h"
#include "history_writer.h"
#include "main_form.h"

namespace vorn::scenario {

// The printed lines of a history that a writer fills.
class HistoryReport {
public:
    explicit HistoryReport(HistoryWriter& writer) : writer_(writer) {}
    // The lines of history.PROPERTY; a ScriptError for an unknown property.
    std::vector<std::string> print(const MainForm& window, std::string_view property);

private:
    HistoryWriter& writer_;
    std::unique_ptr<HistoryDatabase> reader_;
};

// The headless runner's history.
class ScenarioHistory {
public:
    explicit ScenarioHistory(const std::filesystem::path& file);
    // The window shown: a window opened from a file replaces the one before.
    void attach(MainForm& window) { recorder_.attach(window); }
    HistoryReport& report() { return report_; }

private:
    HistoryWriter writer_;
    HistoryRecorder recorder_;
    HistoryReport report_;
};

// `print history.PROPERTY` of a runner: a ScriptError where it runs without a history.
std::vector<std::string> printHistory(HistoryReport* history, const MainForm& window, std::string_view property);

}  // namespace vorn::scenario
