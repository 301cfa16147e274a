/*
 * Answers what the window shows for a control of the form by reading the widget itself; of the
 * control only the name is used. The widget bearing that name is found, taken as the kind
 * expected, and its text or state converted to standard types. Chart queries first force a paint,
 * since they report what was last drawn.
 */
#include "widget_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

#include "chart_view.h"
#include "session_status.h"
#include "uPrincipal.h"
#include "value_editor_widget.h"

namespace vorn::ui {

namespace {

std::string fromQString(const QString& text) { return text.toStdString(); }

// The picture on screen: painted now if the chart changed since its last paint.
const ChartView& painted(ChartView& chart) {
    chart.grab();
    return chart;
}

}  // namespace

QObject* WidgetView::boundTo(const vorn::Control& control) const {
    const QString name = QString::fromStdString(control.name());
    if (window_.objectName() == name) return &window_;
    // findChildren leaves out the window itself, hence the test above. Exactly one match is
    // demanded: with none there is nothing to read, and with two it would be unclear which one to
    // read.
    const auto found = window_.findChildren<QObject*>(name);
    if (found.size() != 1)
        throw std::logic_error(std::to_string(found.size()) + " widgets show the control '" + control.name() + "'");
    return found.front();
}

// A label may be shown as the window's title or a group box's title, so those are tried before a
// plain QLabel.
std::string WidgetView::caption(const vorn::Label& label) const {
    QObject* widget = boundTo(label);
    if (widget == &window_) return fromQString(SessionStatus::shownTitle(window_));
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return fromQString(group->title());
    return fromQString(widgetOf<QLabel>(label).text());
}

std::string WidgetView::caption(const vorn::Button& button) const {
    return fromQString(widgetOf<QAbstractButton>(button).text());
}

std::string WidgetView::caption(const vorn::CheckBox& box) const { return fromQString(widgetOf<QCheckBox>(box).text()); }

bool WidgetView::checked(const vorn::CheckBox& box) const { return widgetOf<QCheckBox>(box).isChecked(); }

bool WidgetView::enabled(const vorn::Control& control) const {
    QObject* bound = boundTo(control);
    // A QTimer is no QWidget, so it is tried first, and counts as enabled while it runs. For a
    // widget, isEnabled is also false while a parent is disabled.
    if (auto* timer = qobject_cast<QTimer*>(bound)) return timer->isActive();
    return widgetOf<QWidget>(control).isEnabled();
}

std::string WidgetView::text(const vorn::ValueEditor& editor) const {
    return fromQString(widgetOf<ValueEditorWidget>(editor).lineEdit()->text());
}

int WidgetView::position(const vorn::Slider& slider) const { return widgetOf<QSlider>(slider).value(); }

std::vector<std::string> WidgetView::lines(const vorn::ListBox& list) const {
    const auto& widget = widgetOf<QListWidget>(list);
    std::vector<std::string> lines;
    for (int i = 0; i < widget.count(); ++i) lines.push_back(fromQString(widget.item(i)->text()));
    return lines;
}

std::vector<vorn::StringGrid::Row> WidgetView::cells(const vorn::StringGrid& grid) const {
    const auto& widget = widgetOf<QTableWidget>(grid);
    std::vector<vorn::StringGrid::Row> rows;
    // A table cell that was never given an item yields null, and reads as empty.
    auto text = [](const QTableWidgetItem* item) { return item ? fromQString(item->text()) : std::string(); };
    // A header in use becomes row 0, so 3 body rows give 4 in all. isHidden is asked because
    // isVisible would also be false while the window is not shown.
    if (!widget.horizontalHeader()->isHidden()) {
        auto& header = rows.emplace_back();
        for (int c = 0; c < widget.columnCount() && c < vorn::kGridColumns; ++c)
            header[static_cast<std::size_t>(c)] = text(widget.horizontalHeaderItem(c));
    }
    for (int r = 0; r < widget.rowCount(); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < widget.columnCount() && c < vorn::kGridColumns; ++c)
            row[static_cast<std::size_t>(c)] = text(widget.item(r, c));
    }
    return rows;
}

std::vector<std::string> WidgetView::titles(const vorn::Chart& chart) const {
    return painted(widgetOf<ChartView>(chart)).drawnTitles();
}

std::size_t WidgetView::points(const vorn::Chart& chart) const {
    return painted(widgetOf<ChartView>(chart)).drawnPoints();
}

}  // namespace vorn::ui
