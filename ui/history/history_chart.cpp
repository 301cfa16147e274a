/*
 * Draws three series over a time axis, breaking the lines where periods are missing. show() stores
 * the points and narrows the range to them, then asks for a repaint; paintEvent draws everything
 * from those members. The points must come in order of time, since the first and last are taken as
 * the bounds and neighbours are subtracted.
 */
#include "history_chart.h"

#include <QDateTime>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "chart_axis_painting.h"
#include "look.h"

namespace vorn::ui {

namespace {

constexpr int kPixelsPerSpan = 4;     // pixels of the plot for each point at the most
constexpr std::int64_t kGapBreak = 5;
constexpr int kLabelGap = 90;         // pixels between time labels at the least
constexpr std::int64_t kHour = 3600 * 1000;  // milliseconds
constexpr std::int64_t kDay = 24 * kHour;

struct Series {
    ChartLegendEntry line;
    // A pointer to member lets one loop draw every series, reading `p.*s.value`.
    double HistoryChartPoint::*value;
};
constexpr std::array<Series, 3> kSeries{{
    {{"VORNi", vorn::kGreen}, &HistoryChartPoint::vorni},
    {{"Qe", vorn::kBlue}, &HistoryChartPoint::qe},
    {{"Qs", vorn::kRed}, &HistoryChartPoint::qs},
}};

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 220);
    setAccessibleName(QStringLiteral("Gráfico do histórico: VORNi, Qe e Qs ao longo do tempo"));
}

void HistoryChart::show(std::vector<HistoryChartPoint> points, TimeRange range, char separator) {
    points_ = std::move(points);
    range_ = range;
    if (!points_.empty()) {
        // An open end of the range is where its periods end.
        range_.from = std::max(range_.from, points_.front().time);
        // The extra millisecond keeps the range of a lone point from being empty: with an open
        // range, a point at 1000 gives 1000 to 1001.
        range_.to = std::min(range_.to, points_.back().time + 1);
    }
    separator_ = separator;
    update();
}

// Counts the whole widget's width, not the plot's: 800 pixels give 200 spans.
int HistoryChart::spans() const { return std::max(1, width() / kPixelsPerSpan); }

QString HistoryChart::timeLabel(std::int64_t milliseconds, std::int64_t rangeSpan, std::int64_t labelStep) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime();
    if (labelStep < 60 * 1000) return time.toString(QStringLiteral("HH:mm:ss"));
    // The date is added only past 24 hours: a range of exactly one day still reads "HH:mm".
    if (labelStep < kDay) return time.toString(rangeSpan <= kDay ? QStringLiteral("HH:mm") : QStringLiteral("dd/MM HH:mm"));
    if (labelStep < 28 * kDay) return time.toString(QStringLiteral("dd/MM"));
    return time.toString(QStringLiteral("MM/yyyy"));
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize size = this->size();
    std::array<ChartLegendEntry, kSeries.size()> legend{};
    for (std::size_t i = 0; i < kSeries.size(); ++i) legend[i] = kSeries[i].line;
    const QRect area = paintChartFrame(painter, size, QStringLiteral("VORNi, Qe e Qs ao longo do tempo"), legend,
                                       separator_, QStringLiteral("00/0000"));
    if (points_.empty() || area.isEmpty()) {
        if (points_.empty()) paintChartNothing(painter, size, area, QStringLiteral("Nenhum período no intervalo."));
        return;
    }
    const QFontMetrics axis(chartAxisFont());
    // The time axis in milliseconds from the range's start, a little room at each end.
    const double span = std::max<double>(1, static_cast<double>(range_.to - range_.from));
    // Room of 2% on each side: a span of 1000 runs from -20 to 1020.
    const AxisRange xRange{-span * 0.02, span * 1.02};
    const ChartAxes axes(area, xRange, AxisRange{0, 1});
    const QRect plot = axes.plot();
    paintValueAxis(painter, axes, separator_);
    // Counts the steps, not the labels: a plot 480 pixels wide gives 480 / 90 = 5 steps, and the
    // loop below writes six labels, both ends included.
    const int labels = std::max(1, plot.width() / kLabelGap);
    painter.setPen(Qt::black);
    for (int i = 0; i <= labels; ++i) {
        const double at = span * i / labels;
        const int column = static_cast<int>(std::lround(axes.columnOf(at)));
        painter.drawLine(column, plot.bottom(), column, plot.bottom() + kChartTickLength);
        const QString text = timeLabel(range_.from + static_cast<std::int64_t>(at), range_.to - range_.from,
                                       static_cast<std::int64_t>(span / labels));
        const int w = axis.horizontalAdvance(text);
        // Twice the text's width, centred on the tick, so the label is not cut.
        painter.drawText(QRect(column - w, plot.bottom() + kChartTickLength + 1, 2 * w, axis.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    paintAxisLines(painter, plot);

    painter.setRenderHint(QPainter::Antialiasing);
    // A time without periods breaks the lines: a gap of more than kGapBreak times the usual one.
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < points_.size(); ++i) gaps.push_back(points_[i].time - points_[i - 1].time);
    std::int64_t usual = 0;
    if (!gaps.empty()) {
        // The usual gap is the median, which a few long pauses do not shift. Gaps of 10, 60 and 10
        // give 10, so the 60 breaks the line (60 > 5 * 10) while a gap of 50 would not. With a
        // single gap, usual is that gap and nothing breaks.
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
        usual = gaps[gaps.size() / 2];
    }
    for (const auto& s : kSeries) {
        painter.setPen(QPen(toQColor(s.line.colour), kChartLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        std::vector<QPointF> line;
        const auto draw = [&] {
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
            // A polyline of one point shows nothing, so a point alone between two breaks gets a
            // small circle.
            if (line.size() == 1) painter.drawEllipse(line.front(), 3, 3);
            line.clear();
        };
        for (std::size_t i = 0; i < points_.size(); ++i) {
            // Runs before the point is added, so the point after the gap starts the new line.
            if (i > 0 && points_[i].time - points_[i - 1].time > kGapBreak * usual) draw();
            const auto& p = points_[i];
            line.emplace_back(axes.columnOf(static_cast<double>(p.time - range_.from)), axes.rowOf(p.*s.value));
        }
        // Draws the last stretch, which no gap has ended.
        draw();
    }
}

}  // namespace vorn::ui
