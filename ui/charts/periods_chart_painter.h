// The chart of the periods: VORNi and the entry and exit qualities of each recorded period over
// the period numbers, on any device: the results page, the picture its export writes and the report.
#pragma once

#include <QSize>
#include <span>

#include "period_series.h"
#include "window_sizes.h"

class QPainter;

namespace vorn::ui {

// The chart's size on the results page, which its pictures keep.
inline QSize periodsChartSize() { return {sizes::kPeriodsChartWidth, sizes::kPeriodsChartHeight}; }

class PeriodsChartPainter {
public:
    // `separator`: the decimal separator of the axis labels.
    PeriodsChartPainter(std::span<const vorn::PeriodPoint> points, char separator);

    // Paints the whole chart into the rectangle (0, 0, size), in logical pixels.
    void paint(QPainter& painter, QSize size) const;

    // The chart's title, also the picture's.
    static const char* title();

private:
    std::span<const vorn::PeriodPoint> points_;
    char separator_;
};

}  // namespace vorn::ui
