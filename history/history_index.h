// The period-set index of any number of periods of the history, by the periods table's own rule
// and with the window's settings as they are now.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "main_form.h"
#include "set_index.h"

namespace vorn {

struct HistorySetIndex {
    std::size_t periods = 0;
    SetIndex index{};  // all 0 for no period, as the table's VORNt is
    // The results list, as lbxVORNt lists the table's: empty for no period.
    std::vector<std::string> lines;
};

// Raises ArithmeticFault as the table's index does.
HistorySetIndex historySetIndex(std::span<const PeriodValues> periods, const MainForm& window);

}  // namespace vorn
