/*
 * Turns curve data into what drawing a chart needs: rangesOf picks the value ranges, ChartAxes
 * maps them onto a pixel rectangle, ticksFor chooses round label positions, and reducedPolyline
 * uses the mapping to thin a long curve. Points are expected in ascending x, since the horizontal
 * range is taken from the first and the last one. Empty curves and zero spans get substitute
 * results, so that nothing divides by zero.
 */
#include "chart_axes.h"

#include <algorithm>
#include <cmath>

namespace vorn::ui {

double ChartAxes::columnOf(double x) const {
    const double span = x_.span();
    // The last pixel lies width - 1 after the first: with left 40, width 101 and a range of 0 to
    // 50, x = 25 gives 40 + 25 * 100 / 50 = 90. Values outside the range land outside the plot.
    return plot_.left() + (span == 0 ? 0 : (x - x_.min) * (plot_.width() - 1) / span);
}

double ChartAxes::rowOf(double y) const {
    const double span = y_.span();
    return plot_.bottom() - (span == 0 ? 0 : (y - y_.min) * (plot_.height() - 1) / span);
}

double ChartAxes::valueAt(double column) const {
    const int pixels = plot_.width() - 1;
    return x_.min + (pixels <= 0 ? 0 : (column - plot_.left()) * x_.span() / pixels);
}

std::pair<AxisRange, AxisRange> rangesOf(std::span<const vorn::CurvePoint> points, double zMaximum) {
    if (points.empty()) return {AxisRange{0, 1}, AxisRange{0, zMaximum > 0 ? zMaximum : 1}};
    AxisRange x{points.front().x, points.back().x};
    auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                           [](const auto& a, const auto& b) { return a.y < b.y; });
    AxisRange y{low->y, zMaximum > 0 ? zMaximum : high->y};
    if (x.span() <= 0) x = {x.min - 1, x.min + 1};
    // A flat curve at 3 gets 2 to 3. A given maximum below the data ends here too: lowest 8,
    // maximum 5 gives 4 to 5.
    if (y.span() <= 0) y = {y.max - 1, y.max};
    return {x, y};
}

AxisTicks ticksFor(const AxisRange& range, int pixels, int minimumGap, double minimumStep) {
    AxisTicks ticks;
    if (range.span() <= 0 || pixels <= 0) return ticks;
    const double wanted = std::max(range.span() * minimumGap / pixels, minimumStep);
    const double magnitude = std::pow(10.0, std::floor(std::log10(wanted)));
    double step = magnitude;
    // For 0 to 50 on 200 pixels with a gap of 24, 6 units are wanted: 1, 2 and 5 fall short, so
    // the step is 10.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= wanted * (1 - 1e-9)) break;
    }
    ticks.step = step;
    ticks.first = std::ceil(range.min / step - 1e-9) * step;
    // The 1e-9 absorbs rounding: 0.3 / 0.1 comes out just under 3, and a range of 0 to 0.3 would
    // lose its last label.
    ticks.count = static_cast<int>(std::floor((range.max - ticks.first) / step + 1e-9)) + 1;
    ticks.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return ticks;
}

std::vector<QPointF> reducedPolyline(std::span<const vorn::CurvePoint> points, const ChartAxes& axes,
                                     double columnWidth) {
    std::vector<QPointF> out;
    if (points.empty()) return out;
    // A chart narrower than its margins has a plot of negative width: nothing to reserve for.
    out.reserve(static_cast<std::size_t>(4 * std::max(0, axes.plot().width()) / columnWidth) + 8);
    auto columnIndex = [&](double px) { return static_cast<long>(std::floor(px / columnWidth)); };

    // The column being gathered: its first, extreme and last points.
    long current = 0;
    QPointF first, low, high, last;
    std::size_t lowAt = 0, highAt = 0;
    auto flush = [&] {
        out.push_back(first);
        // Rows 50, 80, 20, 60 in one column go out in just that order; swapping the extremes would
        // draw a different line.
        if (lowAt < highAt) {
            out.push_back(low);
            out.push_back(high);
        } else {
            out.push_back(high);
            out.push_back(low);
        }
        out.push_back(last);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p(axes.columnOf(points[i].x), axes.rowOf(points[i].y));
        const long column = columnIndex(p.x());
        if (i == 0 || column != current) {
            if (i != 0) flush();
            current = column;
            first = low = high = last = p;
            lowAt = highAt = i;
            continue;
        }
        last = p;
        // Rows grow downwards: the lowest value is the largest row.
        if (p.y() > low.y()) low = p, lowAt = i;
        if (p.y() < high.y()) high = p, highAt = i;
    }
    // No later point triggers the flush of the last column. The curve is not empty here, so there
    // is one to flush.
    flush();
    // Consecutive repeats (a flat column) add nothing to the line.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace vorn::ui
