/*
 * Saves a window's session to text, builds a second window from it and gathers the differences as
 * lines of text. The two are compared twice: by the bytes each saves, then by their printed lines,
 * with those that depend on history filtered out of both. Each side is filtered by its own slots.
 */
#include "round_trip.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "printer.h"
#include "session_file.h"
#include "session_form.h"
#include "session_json.h"

namespace vorn::fuzz {

namespace {

// Matched against the start of the whole line, so an entry without a closing dot covers longer
// names too: "edtQd.min" drops that one property, "lblMnu" every name that begins so.
constexpr std::string_view kHistoryPrefixes[] = {
    "tc.",           "lblGrafico.",    "lblMnu",         "pnlBranco.",          "pgControle.page",
    "pnlGrafico.",   "lblTitulo2.",    "lbxVORNt.",      "state.VORNt",         "tmrControle.",
    "tmrIntervalos.", "btnIniciaTimer.caption", "edtQd.min", "trkQd.min",
    "trkV_S.max",    "trkV_Reuso.max", "state.staleSet", "stbFontes.",  "state.replaced",
};

// The names whose lines follow the window's history (see the header).
std::set<std::string, std::less<>> historyNames(const MainForm& window) {
    std::set<std::string, std::less<>> names;
    for (const auto& row : kSlots) {
        if (!window.form.slot(row.code).enabledBox.checked()) {
            // The bare label name drops all of that label's lines; the ".tag" entry below drops
            // one property, so the editor's other lines are still compared.
            names.insert(row.zLabel);
            names.insert(std::string(row.editor) + ".tag");
        }
    }
    return names;
}

std::vector<std::string> comparable(const MainForm& window) {
    const auto history = historyNames(window);
    std::vector<std::string> lines = scenario::printWindow(window);
    std::erase_if(lines, [&](const std::string& line) {
        const std::string_view name(line.data(), line.find('.'));
        const std::string_view nameAndProperty(line.data(), line.find(' '));
        return history.contains(name) || history.contains(nameAndProperty) ||
               std::any_of(std::begin(kHistoryPrefixes), std::end(kHistoryPrefixes),
                           [&](std::string_view prefix) { return line.starts_with(prefix); });
    });
    return lines;
}

}  // namespace

std::vector<std::string> roundTripFaults(const MainForm& window) {
    if (!window.form.shown()) return {};  // the menu that saves is on the shown window
    const std::string text = sessionText(window);
    const char separator = window.form.decimalSeparator();
    Session session;
    try {
        session = parseSession(text, separator);
    } catch (const InvalidSession& e) {
        return {std::string("the saved session does not open: ") + e.what()};
    }
    const auto opened = buildSession(session, separator, {});
    std::vector<std::string> faults;
    // A mismatch here does not end the check: the line comparison below can show where the windows
    // differ.
    if (sessionText(*opened) != text) faults.push_back("the opened window saves other bytes than the file it came from");
    auto before = comparable(window), after = comparable(*opened);
    // set_difference needs both ranges sorted; sorting also makes the printing order irrelevant.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<std::string> saved, reopened;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(saved));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(reopened));
    // A changed value gives two faults, its old line here and its new one below.
    for (const auto& line : saved) faults.push_back("saved:  " + line);
    for (const auto& line : reopened) faults.push_back("opened: " + line);
    return faults;
}

}  // namespace vorn::fuzz
