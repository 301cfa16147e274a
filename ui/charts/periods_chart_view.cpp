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
    subscription_ = periods.grdPeriodos.addObserver([this] {
        update();
        describe();
    });
    describe();
}

void PeriodsChartView::describe() {
    // The text alternative: how many periods the chart draws and the last one's values.
    const auto points = vorn::periodSeries(periods_.grdPeriodos, form_.numberFormat());
    QString text = QStringLiteral("Nenhum período.");
    if (!points.empty()) {
        const auto& last = points.back();
        const auto shown = [&](double v) { return QString::fromStdString(form_.numberFormat().format3(v)); };
        text = QStringLiteral("%1 períodos. Último, o período %2: VORNi %3, Qe %4, Qs %5.")
                   .arg(points.size())
                   .arg(last.number)
                   .arg(shown(last.vorni), shown(last.qe), shown(last.qs));
        if (points.size() == 1) text.replace(QStringLiteral("1 períodos."), QStringLiteral("1 período."));
    }
    if (accessibleDescription() != text) setAccessibleDescription(text);
}

void PeriodsChartView::paintEvent(QPaintEvent*) {
    const auto points = vorn::periodSeries(periods_.grdPeriodos, form_.numberFormat());
    QPainter painter(this);
    PeriodsChartPainter(points, form_.decimalSeparator()).paint(painter, size());
}

}  // namespace vorn::ui
