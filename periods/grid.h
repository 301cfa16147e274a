// The periods grid `grdPeriodos`: text cells that are the record, a fixed header row, a selection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "controls.h"

namespace vorn {

inline constexpr int kGridColumns = 11;
inline constexpr int kMaxPeriods = 10;

class StringGrid : public Control {
public:
    using Row = std::array<std::string, kGridColumns>;
    explicit StringGrid(std::string name);

    int rowCount() const { return static_cast<int>(rows_.size()); }  // 1 at start (one empty row)
    // At least 1; new rows are empty. Fewer rows than fixed ones leave the last row a normal one.
    void setRowCount(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);  // at most rowCount - 1
    const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string text);
    const Row& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    void setRow(int r, const Row& values);
    // The selected row (top of the selection); always a whole normal row. A change of the rows
    // or of the fixed rows moves it to the nearest normal row.
    int selectedRow() const { return selected_; }
    void select(int row);  // a fixed row or one beyond the last is ignored

private:
    void keepSelectionValid();

    std::vector<Row> rows_;
    int fixedRows_ = 0;
    int selected_ = 0;
};

}  // namespace vorn
