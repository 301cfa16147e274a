// The chart panel pnlGrafico: the chart tc at its top and the label lblGrafico under it.
#include <QVBoxLayout>

#include "binders.h"
#include "chart_view.h"
#include "layout.h"
#include "pages.h"
#include "styled_label.h"

namespace vorn::ui {

QWidget* buildChartPanel(const Context& context, QWidget* parent) {
    auto* panel = whitePanel(parent);
    panel->setObjectName(QStringLiteral("pnlGrafico"));
    const vorn::Form& form = context.form();
    panel->setFixedWidth(form.tc().geometry().width);
    panel->setMinimumHeight(vorn::layout::kChartPanelHeight);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* chart = new ChartView(context.form(), context.actions);
    chart->setFixedHeight(form.tc().geometry().height);
    stack->addWidget(chart);

    auto* label = new StyledLabel;
    label->setFont(ChartPainter::labelFont());
    label->setTextColour(ChartPainter::labelColour());
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(form.lblGrafico().geometry().height);
    stack->addWidget(label);
    stack->addStretch();
    // The chart tells assistive tools what the label shows: the value and Z last marked.
    bindLabel(context.form().lblGrafico(), *label, ShowCaption, Placement::Parent,
              [chart, label] { chart->setAccessibleDescription(label->text().trimmed()); });
    return panel;
}

}  // namespace vorn::ui
