// The periods grid `grdPeriodos`, read-only with whole-row selection. While the form's grid has
// a fixed row it is shown as the header, which stays in place; the selection goes to the form.
#pragma once

#include <QTableWidget>
#include <vector>

#include "action_runner.h"
#include "grid.h"

namespace vorn::ui {

class PeriodsGridView : public QTableWidget {
    Q_OBJECT
public:
    PeriodsGridView(vorn::StringGrid& grid, ActionRunner& actions, QWidget* parent = nullptr);

private:
    void showForm();
    void selectedByUser();

    vorn::StringGrid& grid_;
    ActionRunner& actions_;
    // What the widget shows, so that a change rewrites only the cells that differ.
    std::vector<vorn::StringGrid::Row> shown_;
    int shownFixed_ = -1;
};

}  // namespace vorn::ui
