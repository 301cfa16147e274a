/*
 * Keeps the rows, the number of fixed rows and the selection consistent, and calls changed() only
 * when a value really differs. The selection is corrected before that call.
 */
#include "grid.h"

#include <algorithm>

namespace vorn {

StringGrid::StringGrid(std::string name) : Control(std::move(name)), rows_(1) {}

void StringGrid::setRowCount(int n) {
    n = std::max(n, 1);
    // Compared after the raise to 1, so asking a one-row grid for 0 rows changes nothing.
    if (n == rowCount()) return;
    rows_.resize(static_cast<std::size_t>(n));
    // A grid keeps at least one normal row: fewer rows turn the last fixed one into a normal one.
    fixedRows_ = std::min(fixedRows_, n - 1);
    keepSelectionValid();
    changed();
}

void StringGrid::setFixedRows(int n) {
    n = std::clamp(n, 0, rowCount() - 1);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    keepSelectionValid();
    changed();
}

// Neither index is checked here: the caller must stay within rowCount() and kGridColumns.
const std::string& StringGrid::cell(int column, int row) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void StringGrid::setCell(int column, int row, std::string text) {
    std::string& target = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (target == text) return;
    target = std::move(text);
    changed();
}

void StringGrid::setRow(int r, const Row& values) {
    Row& target = rows_[static_cast<std::size_t>(r)];
    if (target == values) return;
    target = values;
    changed();
}

void StringGrid::select(int row) {
    if (row < fixedRows_ || row >= rowCount() || row == selected_) return;
    selected_ = row;
    changed();
}

// The clamp needs fixedRows_ to be at most rowCount() - 1, so both setters limit it first. With
// three rows, one of them fixed, a selection of 0 moves to 1.
void StringGrid::keepSelectionValid() { selected_ = std::clamp(selected_, fixedRows_, rowCount() - 1); }

}  // namespace vorn
