// The periods grid `grdPeriodos`, read-only with whole-row selection. While the form's grid has
// a fixed row it is shown as the header, which stays in place; the selection goes to the form.
// A click on a period row takes the focus (as the form's selection of a row does), a click
// beside the rows takes none. Tab leaves the grid; the arrow keys move the selection between rows,
// and the row they move is framed while the grid has the focus; Delete deletes the selected period.
#pragma once

#include <QTableWidget>
#include <vector>

#include "action_runner.h"
#include "periods_page.h"

namespace vorn::ui {

class PeriodsGridView : public QTableWidget {
    Q_OBJECT
public:
    PeriodsGridView(vorn::PeriodsPage& periods, ActionRunner& actions, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Delete does what "Excluir" does; the grid keeps the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // Qt tells assistive technology that the current cell has the focus even when the grid has
    // none (a period added from another page), and a screen reader follows it into the hidden
    // page: only the grid with the focus tells it.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showForm();
    void selectedByUser();
    void select(int bodyRow);

    vorn::PeriodsPage& periods_;
    vorn::StringGrid& grid_;
    ActionRunner& actions_;
    // What the widget shows, so that a change rewrites only the cells that differ.
    std::vector<vorn::StringGrid::Row> shown_;
    int shownFixed_ = -1;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
