#include "periods_chart_view.h"

#include <QPainter>

#include "period_series.h"
#include "periods_chart_painter.h"

namespace vorn::ui {

PeriodsChartView::PeriodsChartView(const vorn::Form& form, vorn::PeriodsPage& periods, QWidget* parent)
    : QWidget(parent), form_(form), periods_(periods) {
    setObjectName(QStringLiteral("tcPeriodos"));
    setAccessibleName(QString::fromUtf8(PeriodsChartPainter::title()));
    // A grid change comes cell by cell: the repaints it asks for are merged into one.
    subscription_ = periods.grdPeriodos.addObserver([this] { update(); });
}

void PeriodsChartView::paintEvent(QPaintEvent*) {
    const auto points = vorn::periodSeries(periods_.grdPeriodos, form_.numberFormat());
    QPainter painter(this);
    PeriodsChartPainter(points, form_.decimalSeparator()).paint(painter, size());
}

}  // namespace vorn::ui
