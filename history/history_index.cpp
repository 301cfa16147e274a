/*
 * Computes the set index of the given periods and its result lines, using the window's current
 * settings and decimal separator.
 */
#include "history_index.h"

namespace vorn {

HistorySetIndex historySetIndex(std::span<const PeriodValues> periods, const MainForm& window) {
    HistorySetIndex result;
    result.periods = periods.size();
    if (periods.empty()) return result;
    result.index = calculateSetIndex(periods, window.periods.currentSetIndexSettings());
    result.lines = setIndexLines(result.index, window.form.decimalSeparator());
    return result;
}

}  // namespace vorn
