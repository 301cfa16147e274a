/*
 * Draws what lies along a chart's edges, given a ChartAxes that already maps values to pixels. The
 * tick values come from ticksFor; a value's row is rounded to a whole pixel and shared by its grid
 * line, tick and label, so the three line up. The functions leave their pen and font set on the
 * painter, so a caller that needs its own must set them again or restore the painter.
 */
#include "chart_axis_painting.h"

#include <QPainter>
#include <cmath>

#include "look.h"
#include "text.h"

namespace vorn::ui {

QFont chartTitleFont() { return verdana(13); }
QFont chartAxisFont() { return verdana(10); }

QPen chartGridPen() {
    QPen pen(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QString chartAxisLabel(double value, int decimals, char separator) {
    // Tick values are sums such as first + i * step, so zero can arrive as -1e-17 and would carry
    // a minus sign into the text.
    if (std::abs(value) < 1e-12) value = 0;
    return QString::fromStdString(vorn::formatFixed(value, decimals, separator));
}

void paintValueAxis(QPainter& painter, const ChartAxes& axes, char separator) {
    const QRect plot = axes.plot();
    const QFontMetrics metrics(chartAxisFont());
    painter.setFont(chartAxisFont());
    const AxisTicks ticks = ticksFor(axes.y(), plot.height(), metrics.height() + 4);
    for (int i = 0; i < ticks.count; ++i) {
        const double value = ticks.first + i * ticks.step;
        const int row = static_cast<int>(std::lround(axes.rowOf(value)));
        painter.setPen(chartGridPen());
        painter.drawLine(plot.left() + 1, row, plot.right(), row);
        painter.setPen(Qt::black);
        painter.drawLine(plot.left() - kChartTickLength, row, plot.left(), row);
        // With the plot's left edge at 40 the box covers columns 4 to 34 and the tick starts at
        // 37, which leaves two clear pixels between them.
        const QRect box(kChartMargin, row - metrics.height() / 2, plot.left() - kChartTickLength - 2 - kChartMargin,
                        metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, chartAxisLabel(value, ticks.decimals, separator));
    }
}

void paintAxisLines(QPainter& painter, const QRect& plot) {
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}

}  // namespace vorn::ui
