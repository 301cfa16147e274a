// The chart's geometry: the plotting area, the mapping between values and pixels (both ways),
// the axis labels, and the reduced copy of a long curve that the chart draws.
#pragma once

#include <QPointF>
#include <QRect>
#include <span>
#include <vector>

#include "curves.h"

namespace vorn::ui {

struct AxisRange {
    double min = 0, max = 1;
    double span() const { return max - min; }
};

class ChartAxes {
public:
    ChartAxes() = default;
    // The plotting area and the ranges shown in it.
    ChartAxes(const QRect& plot, AxisRange x, AxisRange y) : plot_(plot), x_(x), y_(y) {}

    const QRect& plot() const { return plot_; }
    const AxisRange& x() const { return x_; }
    const AxisRange& y() const { return y_; }

    // Pixel position of a value: the axis runs from the first to the last pixel of the area.
    double columnOf(double x) const;
    double rowOf(double y) const;
    // The horizontal value at a pixel column: the inverse of columnOf.
    double valueAt(double column) const;

private:
    QRect plot_;
    AxisRange x_, y_;
};

// The ranges that a curve gives: the horizontal axis and the bottom of the Z axis follow the
// data, the top of the Z axis is the given maximum (0: follows the data too).
std::pair<AxisRange, AxisRange> rangesOf(std::span<const vorn::CurvePoint> points, double zMaximum);

// Label positions for an axis: multiples of a step of 1, 2 or 5 times a power of ten, at least
// `minimumStep`, leaving at least `minimumGap` pixels between labels on an axis of `pixels`.
struct AxisTicks {
    double first = 0, step = 1;
    int count = 0;
    int decimals = 0;
};
AxisTicks ticksFor(const AxisRange& range, int pixels, int minimumGap, double minimumStep = 0);

// The curve as the chart draws it: per pixel column (of width `columnWidth` pixels) the first,
// lowest, highest and last point in the order met, which draws the same line as every point.
std::vector<QPointF> reducedPolyline(std::span<const vorn::CurvePoint> points, const ChartAxes& axes,
                                     double columnWidth = 1);

}  // namespace vorn::ui
