// The chart panel pnlGrafico: the chart tc at its top and the label lblGrafico under it.
#include <QVBoxLayout>

#include "binders.h"
#include "chart_view.h"
#include "pages.h"
#include "styled_label.h"

namespace vorn::ui {

namespace {

constexpr int kPanelWidth = 328, kPanelHeight = 606, kChartHeight = 297;  // pixels

}  // namespace

QWidget* buildChartPanel(const Context& context, QWidget* parent) {
    auto* panel = whitePanel(parent);
    panel->setObjectName(QStringLiteral("pnlGrafico"));
    panel->setFixedWidth(kPanelWidth);
    panel->setMinimumHeight(kPanelHeight);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* chart = new ChartView(context.form(), context.actions);
    chart->setFixedHeight(kChartHeight);
    stack->addWidget(chart);

    auto* label = new StyledLabel;
    label->setFont(ChartPainter::labelFont());
    label->setTextColour(ChartPainter::labelColour());
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(ChartPainter::kLabelHeight);
    stack->addWidget(label);
    stack->addStretch();
    // The chart tells assistive tools what the label shows: the value and Z last marked.
    bindLabel(context.form().lblGrafico(), *label, ShowCaption, Placement::Parent,
              [chart, label] { chart->setAccessibleDescription(label->text().trimmed()); });
    return panel;
}

}  // namespace vorn::ui
