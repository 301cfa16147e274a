/*
 * Paints the lines of kSeries over the period numbers, on a fixed vertical range from 0 to 1. The
 * parts follow from top to bottom, their places derived from the font heights: title, legend, then
 * the plot with its axes, lines and dots. Without periods a message takes the plot's place, and
 * with too little height the chart ends after the legend. The points are borrowed through a span,
 * so their owner must keep them alive until paint() returns.
 */
#include "periods_chart_painter.h"

#include <QPainter>
#include <array>
#include <cmath>

#include "chart_axis_painting.h"
#include "look.h"
#include "text.h"

namespace vorn::ui {

namespace {

constexpr int kLegendGap = 16;   // pixels between legend entries
constexpr int kSwatchWidth = 18; // pixels of line drawn in front of a legend entry
constexpr int kLineWidth = 2;    // pixels
constexpr int kDotRadius = 3;    // pixels

// One line of the chart: its legend text, colour and the value it takes of a period.
struct Series {
    const char* legend;
    vorn::Colour colour;
    // A pointer to a member, so that one loop can draw any of the lines by reading p.*s.value.
    double vorn::PeriodPoint::*value;
};
// The order sets both the legend and the painting: where lines cross, a later entry covers an
// earlier one.
constexpr std::array<Series, 3> kSeries{{
    {"VORNi", vorn::kGreen, &vorn::PeriodPoint::vorni},
    {"Qe", vorn::kBlue, &vorn::PeriodPoint::qe},
    {"Qs", vorn::kRed, &vorn::PeriodPoint::qs},
}};

}  // namespace

PeriodsChartPainter::PeriodsChartPainter(std::span<const vorn::PeriodPoint> points, char separator)
    : points_(points), separator_(separator) {}

const char* PeriodsChartPainter::title() { return "VORNi, Qe e Qs dos períodos"; }

void PeriodsChartPainter::paint(QPainter& painter, QSize size) const {
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));

    const QFontMetrics titleMetrics(chartTitleFont()), axis(chartAxisFont());
    painter.setFont(chartTitleFont());
    painter.setPen(toQColor(vorn::kNavy));
    painter.drawText(QRect(0, kChartMargin, size.width(), titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromUtf8(title()));

    // The legend in one line under the title.
    painter.setFont(chartAxisFont());
    const int legendTop = kChartMargin + titleMetrics.height();
    int legendWidth = 0;
    for (const auto& s : kSeries) legendWidth += kSwatchWidth + 4 + axis.horizontalAdvance(s.legend) + kLegendGap;
    // The sum counts a gap after the last entry too, so one is given back before centring. With a
    // width of 400 and a sum of 148, the visible legend is 132 wide and starts at 134, leaving 134
    // at its right.
    int x = (size.width() - legendWidth + kLegendGap) / 2;
    for (const auto& s : kSeries) {
        const int middle = legendTop + axis.height() / 2;
        painter.setPen(QPen(toQColor(s.colour), kLineWidth));
        painter.drawLine(x, middle, x + kSwatchWidth, middle);
        x += kSwatchWidth + 4;
        painter.setPen(Qt::black);
        // Text drawn at a point stands on its baseline, hence the ascent added to the legend's
        // top.
        painter.drawText(QPoint(x, legendTop + axis.ascent()), QString::fromUtf8(s.legend));
        x += axis.horizontalAdvance(s.legend) + kLegendGap;
    }

    const int top = legendTop + axis.height() + axis.height() / 2 + 2;
    const int bottom = size.height() - kChartMargin - axis.height() - kChartTickLength - 1;
    // Reserves the width of a label with one decimal, such as "1,0", without working out the ticks
    // first.
    const int left = kChartMargin + axis.horizontalAdvance(chartAxisLabel(1, 1, separator_)) + kChartTickLength + 2;
    const int right = size.width() - 2 * kChartMargin - axis.horizontalAdvance(QStringLiteral("10")) / 2;
    // This must come before front() and back() below, which are undefined for an empty span. The
    // early return needs its own restore() to match the save() at the top.
    if (points_.empty() || bottom - top < 2 * axis.height()) {
        painter.setPen(Qt::black);
        if (points_.empty())
            painter.drawText(QRect(QPoint(0, top), QPoint(size.width(), bottom)), Qt::AlignCenter,
                             QStringLiteral("Nenhum período registrado."));
        painter.restore();
        return;
    }
    // Half a period of room at each end, so that the first and last points stand clear of the axes.
    const AxisRange xRange{points_.front().number - 0.5, points_.back().number + 0.5};
    const ChartAxes axes(QRect(QPoint(left, top), QPoint(right, bottom)), xRange, AxisRange{0, 1});
    const QRect plot = axes.plot();

    // This also leaves the axis font set, which the period numbers below are measured for and
    // drawn in.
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

    // Turned on after the axes, whose straight lines would otherwise blur.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& s : kSeries) {
        std::vector<QPointF> line;
        // Positions stay fractional here, while the ticks were rounded to whole columns; a point
        // may thus lie up to half a pixel from its tick.
        for (const auto& p : points_) line.emplace_back(axes.columnOf(p.number), axes.rowOf(p.*s.value));
        const QColor colour = toQColor(s.colour);
        painter.setPen(QPen(colour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        painter.setBrush(colour);
        // A polyline of one point draws nothing, so with a single period the dots are all that
        // shows. The pen is still 2 wide, which brings the dot's outer radius to 4.
        for (const auto& point : line) painter.drawEllipse(point, kDotRadius, kDotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

}  // namespace vorn::ui
