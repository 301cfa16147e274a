// The results page: the heading, the two results lists side by side and the chart of the periods
// under them.
#include <QListWidget>

#include "accessibility.h"
#include "binders.h"
#include "window_sizes.h"
#include "look.h"
#include "pages.h"
#include "periods_chart_view.h"
#include "stacked_column.h"
#include "styled_label.h"

namespace vorn::ui {

namespace {

QListWidget* resultsList(vorn::ListBox& list, QWidget* parent, const QString& name) {
    auto* widget = new QListWidget(parent);
    setPlace(*widget, list.geometry());
    widget->setFrameShape(QFrame::NoFrame);
    widget->setFont(verdana(13, true));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, toQColor(kResultsTextColour));
    widget->setPalette(palette);
    widget->setUniformItemSizes(true);
    // The line being read is framed in black, which the style's pale frame is not.
    widget->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; padding: 0px; } "
                                         "QListWidget::item:focus { border: 1px solid black; }")
                              .arg(sizes::kResultsLineHeight));
    widget->setAccessibleName(name);
    // Results to read, not input: Tab stops at the list for its lines to be read with the arrow
    // keys, and none of them can be chosen; a click gives it no focus.
    widget->setSelectionMode(QAbstractItemView::NoSelection);
    makeReadingStop(*widget);
    bindListBox(list, *widget);
    return widget;
}

}  // namespace

QWidget* buildResultsPage(const Context& context, QWidget* parent) {
    auto* page = new StackedColumn(parent);
    page->setObjectName(QStringLiteral("tabResultados"));
    auto* panel = new StackedColumn;
    paintBackground(*panel, vorn::kWhite);
    panel->setObjectName(QStringLiteral("pnlResultados"));
    page->place(panel, 0, 0, sizes::kResultsPanelHeight);

    auto* heading = new StyledLabel;
    heading->setObjectName(QStringLiteral("rmLabel1"));
    heading->setText(QStringLiteral(" Resultados:"));
    heading->setFont(verdana(16, true));
    heading->setTextColour(toQColor(vorn::kNavy));
    heading->setBorder(Border::Single);
    heading->setRaisedText(true);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->place(heading, 0, 0, sizes::kResultsHeadingHeight);

    resultsList(context.form().lbxVORNi(), panel, QStringLiteral("Resultados instantâneos"));
    resultsList(context.periods().lbxVORNt, panel, QStringLiteral("Resultados dos períodos"));

    // Under the two lists, in the room the page leaves free below them.
    const vorn::Geometry& lists = context.form().lbxVORNi().geometry();
    const int chartTop = lists.top + lists.height + sizes::kPeriodsChartGap;
    page->place(new PeriodsChartView(context.form(), context.periods()), lists.left, chartTop,
                sizes::kPeriodsChartHeight, sizes::kPeriodsChartWidth);
    return page;
}

}  // namespace vorn::ui
