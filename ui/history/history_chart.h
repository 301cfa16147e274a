// The chart of the history: VORNi, Qe and Qs over time, each point the means of a span of time,
// on a time axis that reads hours, days or months as the range asks; drawn as the chart of the
// periods is.
#pragma once

#include <QWidget>
#include <vector>

#include "history_database.h"

namespace vorn::ui {

class HistoryChart : public QWidget {
public:
    explicit HistoryChart(QWidget* parent = nullptr);
    void show(std::vector<HistoryChartPoint> points, TimeRange range, char separator);
    // How many spans of time the chart shows at its width.
    int spans() const;

    // A time axis label, as fine as the labels' step (milliseconds) asks: "14:30:05" for steps under
    // a minute, "14:30" (or "21/12 14:30" in a range of more than a day) under a day, "21/12" under
    // four weeks, "12/2026" beyond.
    static QString timeLabel(std::int64_t milliseconds, std::int64_t rangeSpan, std::int64_t labelStep);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<HistoryChartPoint> points_;
    TimeRange range_;
    char separator_ = '.';
};

}  // namespace vorn::ui
