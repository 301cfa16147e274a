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
    if (std::abs(value) < 1e-12) value = 0;
    return QString::fromStdString(vorn::formatFixed(value, decimals, separator));
}

namespace {

constexpr int kLegendGap = 16;   // pixels between legend entries
constexpr int kSwatchWidth = 18; // pixels of line drawn in front of a legend entry

}  // namespace

QRect paintChartFrame(QPainter& painter, QSize size, const QString& title, std::span<const ChartLegendEntry> legend,
                      char separator, const QString& widestBottomLabel) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));

    const QFontMetrics titleMetrics(chartTitleFont()), axis(chartAxisFont());
    painter.setFont(chartTitleFont());
    painter.setPen(toQColor(vorn::kNavy));
    painter.drawText(QRect(0, kChartMargin, size.width(), titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, title);

    painter.setFont(chartAxisFont());
    const int legendTop = kChartMargin + titleMetrics.height();
    int legendWidth = 0;
    for (const auto& s : legend) legendWidth += kSwatchWidth + 4 + axis.horizontalAdvance(s.legend) + kLegendGap;
    int x = (size.width() - legendWidth + kLegendGap) / 2;
    for (const auto& s : legend) {
        const int middle = legendTop + axis.height() / 2;
        painter.setPen(QPen(toQColor(s.colour), kChartLineWidth));
        painter.drawLine(x, middle, x + kSwatchWidth, middle);
        x += kSwatchWidth + 4;
        painter.setPen(Qt::black);
        painter.drawText(QPoint(x, legendTop + axis.ascent()), QString::fromUtf8(s.legend));
        x += axis.horizontalAdvance(s.legend) + kLegendGap;
    }

    const int top = legendTop + axis.height() + axis.height() / 2 + 2;
    const int bottom = size.height() - kChartMargin - axis.height() - kChartTickLength - 1;
    const int left = kChartMargin + axis.horizontalAdvance(chartAxisLabel(1, 1, separator)) + kChartTickLength + 2;
    const int right = size.width() - 2 * kChartMargin - axis.horizontalAdvance(widestBottomLabel) / 2;
    if (bottom - top < 2 * axis.height()) return QRect(QPoint(left, top), QPoint(right, top - 1));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void paintChartNothing(QPainter& painter, QSize size, const QRect& plot, const QString& text) {
    const int bottom = size.height() - kChartMargin - QFontMetrics(chartAxisFont()).height() - kChartTickLength - 1;
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, plot.top()), QPoint(size.width(), bottom)), Qt::AlignCenter, text);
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
