/*
 * Prints what a scenario's history holds. HistoryReport checks the property name, flushes the
 * writer and then reads through a database object of its own, so the lines include the periods
 * recorded before the call. A failure of the history becomes a printed line and the script goes
 * on, while an unknown property or a run without a history is a ScriptError.
 */
#include "scenario_history.h"

#include <cstdio>

#include "history_error.h"
#include "history_index.h"
#include "numbers.h"
#include "script.h"

namespace vorn::scenario {

namespace {

std::string quoted(const std::string& text) { return '"' + text + '"'; }

HistoryLocation sqliteFile(const std::filesystem::path& file) {
    HistoryLocation location;
    location.file = QString::fromStdString(file.string());
    return location;
}

}  // namespace

// The report keeps a reference to the writer, so the writer must be built before it and destroyed
// after it; the order of the members in the class sees to both.
ScenarioHistory::ScenarioHistory(const std::filesystem::path& file)
    : writer_(sqliteFile(file)), recorder_(writer_), report_(writer_) {}

std::vector<std::string> HistoryReport::print(const MainForm& window, std::string_view property) {
    if (property != "count" && property != "last" && property != "VORNt")
        throw ScriptError("history has no property '" + std::string(property) + "'");
    const std::string prefix = "history." + std::string(property) + " = ";
    // Comes before the failure check and the read, so that both see the outcome of writes still
    // waiting.
    writer_.flush();
    try {
        if (const auto failure = writer_.failure()) throw HistoryError(*failure);
        // Opened on first use and kept for later prints. If opening throws, reader_ stays empty
        // and the next print tries again.
        if (!reader_) reader_ = std::make_unique<HistoryDatabase>(writer_.location(), false);
        if (property == "count") return {prefix + std::to_string(reader_->count(window.installation))};
        if (property == "last") {
            const auto last = reader_->last(window.installation);
            if (!last) return {prefix + "none"};
            std::string cells;
            for (const std::string& cell : last->cells) cells += (cells.empty() ? "" : "|") + cell;
            return {prefix + cells, "history.last.origin = " + quoted(originName(last->origin)),
                    "history.last.label = " + quoted(last->label)};
        }
        const auto values = reader_->setIndexValues(window.installation, {});
        // Keeps a failed calculation, printed as "error", apart from a history that cannot be
        // read, printed as "unavailable".
        try {
            const HistorySetIndex set = historySetIndex(values, window);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.21Lg", set.index.VORNt);
            std::vector<std::string> lines{prefix + buffer};
            for (std::size_t i = 0; i < set.lines.size(); ++i)
                lines.push_back("history.VORNt.lines[" + std::to_string(i) + "] = " + quoted(set.lines[i]));
            return lines;
        } catch (const HandlerError& fault) {
            return {prefix + "error " + quoted(fault.what())};
        }
    } catch (const HistoryError& e) {
        return {prefix + "unavailable " + quoted(e.what())};
    }
}

std::vector<std::string> printHistory(HistoryReport* history, const MainForm& window, std::string_view property) {
    if (!history) throw ScriptError("there is no history: run the script with --history FILE");
    return history->print(window, property);
}

}  // namespace vorn::scenario
