#include "periods_chart_painter.h"

#include <QPainter>
#include <array>
#include <cmath>

#include "chart_axis_painting.h"
#include "look.h"
#include "text.h"

namespace vorn::ui {

namespace {

constexpr int kDotRadius = 3;    // pixels

// One line of the chart: its legend and the value it takes of a period.
struct Series {
    ChartLegendEntry line;
    double vorn::PeriodPoint::*value;
};
constexpr std::array<Series, 3> kSeries{{
    {{"VORNi", vorn::kGreen}, &vorn::PeriodPoint::vorni},
    {{"Qe", vorn::kBlue}, &vorn::PeriodPoint::qe},
    {{"Qs", vorn::kRed}, &vorn::PeriodPoint::qs},
}};

}  // namespace

PeriodsChartPainter::PeriodsChartPainter(std::span<const vorn::PeriodPoint> points, char separator)
    : points_(points), separator_(separator) {}

const char* PeriodsChartPainter::title() { return "VORNi, Qe e Qs dos períodos"; }

void PeriodsChartPainter::paint(QPainter& painter, QSize size) const {
    painter.save();
    std::array<ChartLegendEntry, kSeries.size()> legend{};
    for (std::size_t i = 0; i < kSeries.size(); ++i) legend[i] = kSeries[i].line;
    const QRect area = paintChartFrame(painter, size, QString::fromUtf8(title()), legend, separator_, QStringLiteral("10"));
    if (points_.empty() || area.isEmpty()) {
        if (points_.empty()) paintChartNothing(painter, size, area, QStringLiteral("Nenhum período registrado."));
        painter.restore();
        return;
    }
    const QFontMetrics axis(chartAxisFont());
    // Half a period of room at each end, so that the first and last points stand clear of the axes.
    const AxisRange xRange{points_.front().number - 0.5, points_.back().number + 0.5};
    const ChartAxes axes(area, xRange, AxisRange{0, 1});
    const QRect plot = axes.plot();

    paintValueAxis(painter, axes, separator_);
    for (const auto& p : points_) {
        const int column = static_cast<int>(std::lround(axes.columnOf(p.number)));
        painter.setPen(Qt::black);
        painter.drawLine(column, plot.bottom(), column, plot.bottom() + kChartTickLength);
        const QString text = QString::number(p.number);
        const int w = axis.horizontalAdvance(text);
        painter.drawText(QRect(column - w, plot.bottom() + kChartTickLength + 1, 2 * w, axis.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    paintAxisLines(painter, plot);

    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& s : kSeries) {
        std::vector<QPointF> line;
        for (const auto& p : points_) line.emplace_back(axes.columnOf(p.number), axes.rowOf(p.*s.value));
        const QColor colour = toQColor(s.line.colour);
        painter.setPen(QPen(colour, kChartLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        painter.setBrush(colour);
        for (const auto& point : line) painter.drawEllipse(point, kDotRadius, kDotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

}  // namespace vorn::ui
