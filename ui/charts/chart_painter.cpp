/*
 * Lays out and paints a curve chart in two layers: border, titles, axes and curve first, then a
 * marker that can be repainted over them. layout() derives the plot rectangle from the fonts and
 * the ranges of the points, and its ChartAxes has to go to both paintCurve() and paintMarker(), or
 * the marker would miss the curve. The class keeps references to the form and its chart and copies
 * nothing, so the form must outlive it, and a layout is stale once the points or the size change.
 */
#include "chart_painter.h"

#include <QPainter>
#include <cmath>

#include "chart_axis_painting.h"
#include "look.h"
#include "text.h"

namespace vorn::ui {

namespace {

const QColor kTitleColour = toQColor(vorn::kNavy);
const QColor kCurveColour = toQColor(vorn::kRed);
const QColor kMarkerColour = toQColor(vorn::kBlue);
const QColor kGuideColour = toQColor(vorn::kGreen);

constexpr int kLabelGap = 24;     // pixels between horizontal labels, at least
constexpr int kRightMargin = 12;  // room for the last horizontal label's right half
constexpr double kBottomStep = 1; // the horizontal labels step by whole units at least
constexpr int kCurveWidth = 2;    // pixels


}  // namespace

ChartPainter::ChartPainter(const vorn::Form& form) : form_(form), chart_(form.tc()) {}

QFont ChartPainter::labelFont() { return verdana(12, true); }
QColor ChartPainter::labelColour() { return toQColor(vorn::kNavy); }

ChartAxes ChartPainter::layout(QSize size) const {
    const auto& points = chart_.series().points;
    const auto [xRange, yRange] = rangesOf(points, chart_.axisMaximum());
    const QFontMetrics title(chartTitleFont()), axis(chartAxisFont());
    const char separator = form_.decimalSeparator();

    // Room for one title line is kept even when the chart has no titles.
    const int titleLines = std::max<int>(1, static_cast<int>(chart_.titles().size()));
    // The topmost label is centred on its row, so half a text height has to be free above the
    // plot.
    const int top = kChartMargin + titleLines * title.height() + axis.height() / 2 + 2;
    // A height of 200 with text 12 high gives 180: the ticks reach row 183, the labels fill rows
    // 184 to 195, and the margin of 4 remains.
    const int bottom = size.height() - kChartMargin - axis.height() - kChartTickLength - 1;
    // The vertical ticks need just the plot's height, so they can be chosen before the left edge
    // is known; that edge then follows from the widest of their labels.
    const AxisTicks yTicks = ticksFor(yRange, bottom - top, axis.height() + 4);
    int labelWidth = 0;
    for (int i = 0; i < yTicks.count; ++i)
        labelWidth = std::max(labelWidth, axis.horizontalAdvance(
                                              chartAxisLabel(yTicks.first + i * yTicks.step, yTicks.decimals, separator)));
    // paintValueAxis() subtracts the same margin, tick length and gap of 2, so its label box comes
    // out exactly labelWidth wide. Change both together.
    const int left = kChartMargin + labelWidth + kChartTickLength + 2;
    const int right = size.width() - kRightMargin;
    return ChartAxes(QRect(QPoint(left, top), QPoint(right, bottom)), xRange, yRange);
}

void ChartPainter::paintAxes(QPainter& painter, const ChartAxes& axes) const {
    const QRect plot = axes.plot();
    const QFontMetrics metrics(chartAxisFont());
    const char separator = form_.decimalSeparator();
    painter.setFont(chartAxisFont());

    paintValueAxis(painter, axes, separator);

    // The widest label: the larger end's whole part, with room for a sign and a decimal.
    const double end = std::max(std::abs(axes.x().min), std::abs(axes.x().max));
    // The spacing is needed to choose the ticks, but their decimals are known only afterwards, so
    // the width is estimated: for a range from -3 to 120 it is that of "120" plus that of "-0,0".
    const int widest =
        metrics.horizontalAdvance(chartAxisLabel(end, 0, separator)) + metrics.horizontalAdvance(QStringLiteral("-0,0"));
    const AxisTicks xTicks = ticksFor(axes.x(), plot.width(), std::max(kLabelGap, widest), kBottomStep);
    for (int i = 0; i < xTicks.count; ++i) {
        const double value = xTicks.first + i * xTicks.step;
        const int column = static_cast<int>(std::lround(axes.columnOf(value)));
        painter.setPen(chartGridPen());
        painter.drawLine(column, plot.top(), column, plot.bottom() - 1);
        painter.setPen(Qt::black);
        painter.drawLine(column, plot.bottom(), column, plot.bottom() + kChartTickLength);
        const QString text = chartAxisLabel(value, xTicks.decimals, separator);
        const int w = metrics.horizontalAdvance(text);
        // The box reaches one text width to either side of the column, so the text stays centred
        // on its tick with room to spare.
        painter.drawText(QRect(column - w, plot.bottom() + kChartTickLength + 1, 2 * w, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }

    paintAxisLines(painter, plot);
}

void ChartPainter::paintCurve(QPainter& painter, QSize size, const ChartAxes& axes, double columnWidth) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height; for a width
    // of 300 the shrunken one puts the right border in column 299, the last inside the chart.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));  // single border

    painter.setFont(chartTitleFont());
    painter.setPen(kTitleColour);
    const QFontMetrics title(chartTitleFont());
    int y = kChartMargin;
    for (const auto& line : chart_.titles()) {
        painter.drawText(QRect(0, y, size.width(), title.height()), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(line));
        y += title.height();
    }

    const auto& points = chart_.series().points;
    // Without points there are no axes either: the border and the titles are all that is painted.
    if (!points.empty()) {
        paintAxes(painter, axes);
        const std::vector<QPointF> line = reducedPolyline(points, axes, columnWidth);
        // Set after the axes are painted, so that their horizontal and vertical lines stay sharp;
        // restore() undoes this and the clip.
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip is widened at the top and right so that a curve running along the maximum keeps
        // its full thickness; at the left and bottom it ends with the plot.
        painter.setClipRect(axes.plot().adjusted(0, -kCurveWidth, kCurveWidth, 0));
        painter.setPen(QPen(kCurveColour, kCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
    painter.restore();
}

void ChartPainter::paintMarker(QPainter& painter, const ChartAxes& axes) const {
    const auto& marker = chart_.marker();
    const auto& points = chart_.series().points;
    // The index may refer to a longer curve than the present one, so it is checked before use.
    if (!marker || marker->index >= points.size()) return;
    const auto& point = points[marker->index];
    const int px = static_cast<int>(std::lround(axes.columnOf(point.x)));
    const int py = static_cast<int>(std::lround(axes.rowOf(point.y)));
    // The guides start at the value zero and not at the plot's edge; where the range excludes
    // zero, they start outside the plot.
    const int x0 = static_cast<int>(std::lround(axes.columnOf(0)));
    const int y0 = static_cast<int>(std::lround(axes.rowOf(0)));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarkerColour, 1));
    painter.drawEllipse(QRect(QPoint(px - 2, py - 2), QPoint(px + 2, py + 2)));
    painter.setPen(QPen(kGuideColour, 1));
    // For a point at (50, 30), above and to the right of zero, this guide ends in row 31 and the
    // next in column 49, so neither crosses the point itself.
    painter.drawLine(px, y0, px, py + 1);
    painter.drawLine(x0, py, px - 1, py);
    painter.restore();
}

}  // namespace vorn::ui
