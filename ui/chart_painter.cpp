/*
 * Draws the chart in steps that share one ChartAxes: layout() works out the plotting area and
 * value ranges for a given size, paintCurve() draws border, titles, axes and curve, and
 * paintMarker() puts the marked point on top. Both paint calls need the same axes, or marker and
 * curve would not line up. Points, titles and marker are read from the form's chart at each call,
 * so axes laid out before the data changed no longer fit it.
 */
#include "chart_painter.h"

#include <QPainter>
#include <cmath>

#include "look.h"
#include "text.h"

namespace vorn::ui {

namespace {

const QColor kTitleColour = toQColor(vorn::kNavy);
const QColor kCurveColour = toQColor(vorn::kRed);
const QColor kMarkerColour = toQColor(vorn::kBlue);
const QColor kGuideColour = toQColor(vorn::kGreen);
const QColor kGridColour(0xC0, 0xC0, 0xC0);

constexpr int kMargin = 4;        // pixels between the border and the text
constexpr int kTickLength = 3;    // pixels
constexpr int kLabelGap = 24;     // pixels between horizontal labels, at least
constexpr int kRightMargin = 12;  // room for the last horizontal label's right half
constexpr double kBottomStep = 1; // the horizontal labels step by whole units at least
constexpr int kCurveWidth = 2;    // pixels

// Dots one pixel long: flat ends, so that a vector picture's dots keep the length of the screen's
// instead of growing into dashes by their caps.
QPen gridPen() {
    QPen pen(kGridColour, 0, Qt::DotLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QFont titleFont() { return verdana(13); }
QFont axisFont() { return verdana(10); }

QString axisLabel(double value, int decimals, char separator) {
    // Tick values are computed as first + i * step, which can miss zero by a rounding error; a
    // rest such as -1e-17 would otherwise be printed with a minus sign.
    if (std::abs(value) < 1e-12) value = 0;  // no "-0"
    return QString::fromStdString(vorn::formatFixed(value, decimals, separator));
}

}  // namespace

ChartPainter::ChartPainter(const vorn::Form& form) : form_(form), chart_(form.tc()) {}

QFont ChartPainter::labelFont() { return verdana(12, true); }
QColor ChartPainter::labelColour() { return toQColor(vorn::kNavy); }

ChartAxes ChartPainter::layout(QSize size) const {
    const auto& points = chart_.series().points;
    const auto [xRange, yRange] = rangesOf(points, chart_.axisMaximum());
    const QFontMetrics title(titleFont()), axis(axisFont());
    const char separator = form_.decimalSeparator();

    const int titleLines = std::max<int>(1, static_cast<int>(chart_.titles().size()));
    const int top = kMargin + titleLines * title.height() + axis.height() / 2 + 2;
    const int bottom = size.height() - kMargin - axis.height() - kTickLength - 1;
    // The vertical labels come first: which ones appear depends on the height and not the width,
    // and their widest text then decides where the left edge can be.
    const AxisTicks yTicks = ticksFor(yRange, bottom - top, axis.height() + 4);
    int labelWidth = 0;
    for (int i = 0; i < yTicks.count; ++i)
        labelWidth = std::max(labelWidth, axis.horizontalAdvance(
                                              axisLabel(yTicks.first + i * yTicks.step, yTicks.decimals, separator)));
    // paintAxes undoes this sum to get its text box: labels 30 pixels wide give left = 4 + 30 + 3
    // + 2 = 39, and there 39 - 3 - 2 - 4 = 30 again. Change both together.
    const int left = kMargin + labelWidth + kTickLength + 2;
    const int right = size.width() - kRightMargin;
    return ChartAxes(QRect(QPoint(left, top), QPoint(right, bottom)), xRange, yRange);
}

// Leaves the painter's font and pen changed; paintCurve calls it between its own save and restore.
void ChartPainter::paintAxes(QPainter& painter, const ChartAxes& axes) const {
    const QRect plot = axes.plot();
    const QFontMetrics metrics(axisFont());
    const char separator = form_.decimalSeparator();
    painter.setFont(axisFont());

    const AxisTicks yTicks = ticksFor(axes.y(), plot.height(), metrics.height() + 4);
    for (int i = 0; i < yTicks.count; ++i) {
        const double value = yTicks.first + i * yTicks.step;
        const int row = static_cast<int>(std::lround(axes.rowOf(value)));
        painter.setPen(gridPen());
        painter.drawLine(plot.left() + 1, row, plot.right(), row);
        painter.setPen(Qt::black);
        painter.drawLine(plot.left() - kTickLength, row, plot.left(), row);
        const QString text = axisLabel(value, yTicks.decimals, separator);
        const QRect box(kMargin, row - metrics.height() / 2, plot.left() - kTickLength - 2 - kMargin, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The widest label: the larger end's whole part, with room for a sign and a decimal.
    const double end = std::max(std::abs(axes.x().min), std::abs(axes.x().max));
    const int widest =
        metrics.horizontalAdvance(axisLabel(end, 0, separator)) + metrics.horizontalAdvance(QStringLiteral("-0,0"));
    // A step of at least 1 also makes ticksFor return 0 decimals, so these labels are whole
    // numbers.
    const AxisTicks xTicks = ticksFor(axes.x(), plot.width(), std::max(kLabelGap, widest), kBottomStep);
    for (int i = 0; i < xTicks.count; ++i) {
        const double value = xTicks.first + i * xTicks.step;
        const int column = static_cast<int>(std::lround(axes.columnOf(value)));
        painter.setPen(gridPen());
        painter.drawLine(column, plot.top(), column, plot.bottom() - 1);
        painter.setPen(Qt::black);
        painter.drawLine(column, plot.bottom(), column, plot.bottom() + kTickLength);
        const QString text = axisLabel(value, xTicks.decimals, separator);
        const int w = metrics.horizontalAdvance(text);
        painter.drawText(QRect(column - w, plot.bottom() + kTickLength + 1, 2 * w, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }

    // The axes come after the guides, so that a solid line covers a dotted one on the same pixels.
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}

void ChartPainter::paintCurve(QPainter& painter, QSize size, const ChartAxes& axes, double columnWidth) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn at x + width and y + height, so the rectangle is made one
    // smaller to keep the right and bottom border inside `size`.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));  // single border

    painter.setFont(titleFont());
    painter.setPen(kTitleColour);
    const QFontMetrics title(titleFont());
    int y = kMargin;
    for (const auto& line : chart_.titles()) {
        painter.drawText(QRect(0, y, size.width(), title.height()), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(line));
        y += title.height();
    }

    const auto& points = chart_.series().points;
    if (!points.empty()) {
        paintAxes(painter, axes);
        const std::vector<QPointF> line = reducedPolyline(points, axes, columnWidth);
        painter.setRenderHint(QPainter::Antialiasing);
        // Leaves room for the pen's width above and to the right, where the range ends lie;
        // whatever rises further above the axis maximum is cut off.
        painter.setClipRect(axes.plot().adjusted(0, -kCurveWidth, kCurveWidth, 0));
        painter.setPen(QPen(kCurveColour, kCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
    painter.restore();
}

void ChartPainter::paintMarker(QPainter& painter, const ChartAxes& axes) const {
    const auto& marker = chart_.marker();
    const auto& points = chart_.series().points;
    // The marker is an index into the points, so one left over from a longer curve is ignored
    // instead of being read past the end.
    if (!marker || marker->index >= points.size()) return;
    const auto& point = points[marker->index];
    const int px = static_cast<int>(std::lround(axes.columnOf(point.x)));
    const int py = static_cast<int>(std::lround(axes.rowOf(point.y)));
    // Zero may lie outside the plot: with an axis from 10 to 20 over 100 pixels starting at column
    // 40, x0 is 40 - 99 = -59. No clip is set here, so cutting the guides is up to the caller.
    const int x0 = static_cast<int>(std::lround(axes.columnOf(0)));
    const int y0 = static_cast<int>(std::lround(axes.rowOf(0)));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarkerColour, 1));
    painter.drawEllipse(QRect(QPoint(px - 2, py - 2), QPoint(px + 2, py + 2)));
    painter.setPen(QPen(kGuideColour, 1));
    painter.drawLine(px, y0, px, py + 1);
    painter.drawLine(x0, py, px - 1, py);
    painter.restore();
}

}  // namespace vorn::ui
