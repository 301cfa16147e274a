/*
 * Paints the chart of the periods: frame, title, legend, axes with ticks, then one line with dots
 * for each series. The layout is worked out from the given size and the heights and widths of the
 * texts, from the outside in, and what remains is the plot. ChartAxes then turns period numbers
 * and values into pixels for grid, ticks and lines alike. Without periods, or with too little
 * height, painting stops after the legend.
 */
#include "periods_chart_painter.h"

#include <QPainter>
#include <array>
#include <cmath>

#include "chart_axes.h"
#include "look.h"
#include "text.h"

namespace vorn::ui {

namespace {

constexpr int kMargin = 4;       // pixels between the border and the text
constexpr int kTickLength = 3;   // pixels
constexpr int kLegendGap = 16;   // pixels between legend entries
constexpr int kSwatchWidth = 18; // pixels of line drawn in front of a legend entry
constexpr int kLineWidth = 2;    // pixels
constexpr int kDotRadius = 3;    // pixels

const QColor kGridColour(0xC0, 0xC0, 0xC0);

// One line of the chart: its legend text, colour and the value it takes of a period.
struct Series {
    const char* legend;
    vorn::Colour colour;
    double vorn::PeriodPoint::*value;
};
// The legend and the lines both run through this table, so a name or colour changed here changes
// in both places. The order is also the painting order: where values coincide, Qs covers Qe, and
// Qe covers VORNi.
constexpr std::array<Series, 3> kSeries{{
    {"VORNi", vorn::kGreen, &vorn::PeriodPoint::vorni},
    {"Qe", vorn::kBlue, &vorn::PeriodPoint::qe},
    {"Qs", vorn::kRed, &vorn::PeriodPoint::qs},
}};

QFont titleFont() { return verdana(13); }
QFont axisFont() { return verdana(10); }

QString label(double value, int decimals, char separator) {
    return QString::fromStdString(vorn::formatFixed(value, decimals, separator));
}

}  // namespace

// The span does not own the points: the caller must keep them alive until the painting is done.
PeriodsChartPainter::PeriodsChartPainter(std::span<const vorn::PeriodPoint> points, char separator)
    : points_(points), separator_(separator) {}

const char* PeriodsChartPainter::title() { return "VORNi, Qe e Qs dos períodos"; }

void PeriodsChartPainter::paint(QPainter& painter, QSize size) const {
    // Pen, font, brush and render hint are changed below; each way out must call restore() so that
    // the caller gets its painter back unchanged.
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. At 700 by 290
    // the smaller rectangle puts the right edge on column 699 and the lower one on row 289, still
    // inside the picture.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));

    const QFontMetrics titleMetrics(titleFont()), axis(axisFont());
    painter.setFont(titleFont());
    painter.setPen(toQColor(vorn::kNavy));
    painter.drawText(QRect(0, kMargin, size.width(), titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromUtf8(title()));

    // The legend in one line under the title.
    painter.setFont(axisFont());
    const int legendTop = kMargin + titleMetrics.height();
    int legendWidth = 0;
    for (const auto& s : kSeries) legendWidth += kSwatchWidth + 4 + axis.horizontalAdvance(s.legend) + kLegendGap;
    // The sum counts a gap after the last entry too, which is added back before centring. With
    // texts of 40, 16 and 16 pixels the sum is 186; at a width of 700 the legend starts at 265 and
    // ends at 435, with 265 pixels free on each side.
    int x = (size.width() - legendWidth + kLegendGap) / 2;
    for (const auto& s : kSeries) {
        const int middle = legendTop + axis.height() / 2;
        painter.setPen(QPen(toQColor(s.colour), kLineWidth));
        painter.drawLine(x, middle, x + kSwatchWidth, middle);
        x += kSwatchWidth + 4;
        painter.setPen(Qt::black);
        painter.drawText(QPoint(x, legendTop + axis.ascent()), QString::fromUtf8(s.legend));
        x += axis.horizontalAdvance(s.legend) + kLegendGap;
    }

    // The extra half line keeps the label of the topmost tick, which is centred on its row, clear
    // of the legend.
    const int top = legendTop + axis.height() + axis.height() / 2 + 2;
    // Room for the tick, one pixel, the period number and the margin; the numbers are drawn below
    // with the same amounts, so change both together.
    const int bottom = size.height() - kMargin - axis.height() - kTickLength - 1;
    const int left = kMargin + axis.horizontalAdvance(label(1, 1, separator_)) + kTickLength + 2;
    const int right = size.width() - 2 * kMargin - axis.horizontalAdvance(QStringLiteral("10")) / 2;
    // This test must come before the range below, since front() and back() need at least one
    // point. A plot lower than two text lines is left out too, but without the message.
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
    // The ends come from the first and last point, so the points must be in ascending order of
    // number. Periods 1 to 5 give 0.5 to 5.5, and a single period 3 gives 2.5 to 3.5, so the range
    // is never empty. The value axis stays at 0 to 1 whatever the data.
    const ChartAxes axes(QRect(QPoint(left, top), QPoint(right, bottom)), xRange, AxisRange{0, 1});
    const QRect plot = axes.plot();

    const AxisTicks yTicks = ticksFor(axes.y(), plot.height(), axis.height() + 4);
    for (int i = 0; i < yTicks.count; ++i) {
        // Multiplying from the first tick, rather than adding the step each time, keeps rounding
        // errors from piling up.
        const double value = yTicks.first + i * yTicks.step;
        const int row = static_cast<int>(std::lround(axes.rowOf(value)));
        painter.setPen(QPen(kGridColour, 0, Qt::DotLine));
        painter.drawLine(plot.left() + 1, row, plot.right(), row);
        painter.setPen(Qt::black);
        painter.drawLine(plot.left() - kTickLength, row, plot.left(), row);
        painter.drawText(QRect(kMargin, row - axis.height() / 2, plot.left() - kTickLength - 2 - kMargin, axis.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label(value, yTicks.decimals, separator_));
    }
    for (const auto& p : points_) {
        const int column = static_cast<int>(std::lround(axes.columnOf(p.number)));
        painter.setPen(Qt::black);
        painter.drawLine(column, plot.bottom(), column, plot.bottom() + kTickLength);
        const QString text = QString::number(p.number);
        const int w = axis.horizontalAdvance(text);
        // The box is twice as wide as the number and centred on the tick: at column 100 a 12-pixel
        // number gets 88 to 112.
        painter.drawText(QRect(column - w, plot.bottom() + kTickLength + 1, 2 * w, axis.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // Switched on only now, so that frame, grid and axes, drawn on whole pixels, stay sharp while
    // the sloping lines and dots are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& s : kSeries) {
        std::vector<QPointF> line;
        for (const auto& p : points_) line.emplace_back(axes.columnOf(p.number), axes.rowOf(p.*s.value));
        const QColor colour = toQColor(s.colour);
        painter.setPen(QPen(colour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        painter.setBrush(colour);
        // With a single period the polyline draws nothing, and the dots alone show the values.
        for (const auto& point : line) painter.drawEllipse(point, kDotRadius, kDotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

}  // namespace vorn::ui
