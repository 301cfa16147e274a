#include "periods_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "contrast.h"
#include "window_sizes.h"
#include "look.h"

namespace vorn::ui {

namespace {

// The focused row's frame: black outside (5.7:1 on the style's selection blue, 21:1 on white) and
// a white line inside (16:1 on the high-contrast view's navy selection).
constexpr int kFocusFrameWidth = 2;  // pixels, of the black

QTableWidgetItem* cellItem(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

PeriodsGridView::PeriodsGridView(vorn::PeriodsPage& periods, ActionRunner& actions, QWidget* parent)
    : QTableWidget(parent), periods_(periods), grid_(periods.grdPeriodos), actions_(actions) {
    setObjectName(QString::fromStdString(grid_.name()));
    setAccessibleName(QStringLiteral("Períodos"));
    setColumnCount(vorn::kGridColumns);
    setFont(verdana(12));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    // A horizontal bar only when the columns outgrow the grid, which values within the editors'
    // ranges never make them do; a typed value far outside its range can.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setShowGrid(true);
    setFocusPolicy(Qt::TabFocus);
    // Tab and Shift+Tab leave the grid; the arrow keys move between its rows.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(sizes::kGridRowHeight);
    // Every column is as wide as its widest text needs under the font in use (showForm), and never
    // narrower than the laid-out width, so that no number is cut at a cell's edge.
    horizontalHeader()->setDefaultSectionSize(sizes::kGridColumnWidth);
    horizontalHeader()->setMinimumSectionSize(sizes::kGridColumnWidth);
    horizontalHeader()->setFixedHeight(sizes::kGridRowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header row's cells are sky blue; beside the last one the header is as white as the grid.
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView { background-color: %2; } "
                                                     "QHeaderView::section { background-color: %1; border: 0px; "
                                                     "border-right: 1px solid gray; border-bottom: 1px solid gray; "
                                                     "padding-left: 2px; }")
                                          .arg(toQColor(vorn::kSkyBlue).name(), toQColor(vorn::kWhite).name()));
    showSelection(*this);
    connect(this, &QTableWidget::itemSelectionChanged, this, &PeriodsGridView::selectedByUser);
    subscription_ = grid_.addObserver([this] { showForm(); });
    showForm();
}

void PeriodsGridView::showForm() {
    const QSignalBlocker block(this);
    // With no period there is nothing to select: the grid's row (blank at start, the header texts
    // after the last delete) is drawn as a plain row and a click selects nothing. The columns
    // follow their contents while periods are shown and keep their widths while there are none.
    const bool empty = periods_.periodCount() == 0;
    horizontalHeader()->setSectionResizeMode(empty ? QHeaderView::Fixed : QHeaderView::ResizeToContents);
    setSelectionMode(empty ? NoSelection : SingleSelection);
    if (empty) clearSelection();
    const int fixed = grid_.fixedRows();
    if (fixed != shownFixed_) {
        shownFixed_ = fixed;
        shown_.clear();  // every row moves between header and body
        setRowCount(0);
        horizontalHeader()->setVisible(fixed > 0);
    }
    if (fixed > 0) {
        for (int c = 0; c < vorn::kGridColumns; ++c) {
            const QString text = QString::fromStdString(grid_.cell(c, 0));
            QTableWidgetItem* item = horizontalHeaderItem(c);
            if (!item || item->text() != text) setHorizontalHeaderItem(c, new QTableWidgetItem(text));
        }
    }
    const int bodyRows = grid_.rowCount() - fixed;
    shown_.resize(static_cast<std::size_t>(std::max(bodyRows, 0)));
    if (rowCount() != bodyRows) setRowCount(bodyRows);
    for (int r = 0; r < bodyRows; ++r) {
        auto& shownRow = shown_[static_cast<std::size_t>(r)];
        const auto& row = grid_.row(r + fixed);
        for (int c = 0; c < vorn::kGridColumns; ++c) {
            const auto column = static_cast<std::size_t>(c);
            if (item(r, c) && shownRow[column] == row[column]) continue;
            shownRow[column] = row[column];
            setItem(r, c, cellItem(row[column]));
        }
    }
    const int selected = grid_.selectedRow() - fixed;
    if (selected >= 0 && selected < bodyRows && !selectionModel()->isRowSelected(selected, QModelIndex()))
        selectRow(selected);
    if (isEnabledTo(parentWidget()) != grid_.enabled()) setEnabled(grid_.enabled());
}

void PeriodsGridView::selectedByUser() {
    const auto rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        showForm();  // the form's row stays selected
    else
        select(rows.front().row());
}

void PeriodsGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus())
        QTableWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);  // all but the focus event
}

void PeriodsGridView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        actions_.run([this] { periods_.btnExcluir.click(); });  // nothing while there is no period
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void PeriodsGridView::mousePressEvent(QMouseEvent* event) {
    // The press alone reaches the form, which selects the row and takes the focus, even for the
    // row already selected; what the view's own press handling then does to its selection (a
    // Ctrl+click deselects the row) goes nowhere, and the view shows the form's row again.
    if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid()) select(index.row());
    {
        const QSignalBlocker block(this);
        QTableWidget::mousePressEvent(event);
    }
    showForm();
}

void PeriodsGridView::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    // The style's dotted frame of the current cell hardly shows on the selection; a solid frame
    // round the whole row shows which row the keys move, on the selection and off it.
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) return;
    const QRect row = visualRect(model()->index(current.row(), 0))
                          .united(visualRect(model()->index(current.row(), columnCount() - 1)));
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black, kFocusFrameWidth));
    painter.drawRect(row.adjusted(1, 1, -kFocusFrameWidth, -kFocusFrameWidth));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(row.adjusted(kFocusFrameWidth, kFocusFrameWidth, -kFocusFrameWidth - 1, -kFocusFrameWidth - 1));
}

void PeriodsGridView::select(int bodyRow) {
    const int row = bodyRow + grid_.fixedRows();
    actions_.input([&](vorn::UserInput& input) { return periods_.selectRow(input, row); });
    showForm();
}

}  // namespace vorn::ui
