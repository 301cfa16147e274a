/*
 * Remembers every placed widget's offsets so that each resize can lay them all out again.
 */
#include "stacked_column.h"

namespace vorn::ui {

void StackedColumn::place(QWidget* widget, int left, int top, int height, int width) {
    widget->setParent(this);
    entries_.push_back({widget, left, top, height, width});
    apply(entries_.back());
}

void StackedColumn::apply(const Entry& entry) {
    // In a column 200 wide, left 10 and width -5 give 200 - 10 - 5 = 185.
    const int w = entry.width > 0 ? entry.width : width() - entry.left + entry.width;
    entry.widget->setGeometry(entry.left, entry.top, w, entry.height);
}

void StackedColumn::resizeEvent(QResizeEvent*) {
    for (const auto& entry : entries_) apply(entry);
}

}  // namespace vorn::ui
