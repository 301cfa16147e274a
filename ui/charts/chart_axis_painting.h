// What the curve chart and the chart of the periods draw alike: their fonts, the dotted grid, the
// value axis at the left with its labels, and the lines of the two axes.
#pragma once

#include <QFont>
#include <QPen>
#include <QString>
#include <span>

#include "chart_axes.h"
#include "look.h"

class QPainter;

namespace vorn::ui {

inline constexpr int kChartMargin = 4;      // pixels between the border and the text
inline constexpr int kChartTickLength = 3;  // pixels

QFont chartTitleFont();
QFont chartAxisFont();
// Dots one pixel long with flat ends, so that a vector picture's dots keep the screen's length
// instead of growing into dashes by their caps.
QPen chartGridPen();
// An axis label in fixed notation, with no "-0".
QString chartAxisLabel(double value, int decimals, char separator);

// A line of a chart as its legend names it.
struct ChartLegendEntry {
    const char* legend;
    vorn::Colour colour;
};
inline constexpr int kChartLineWidth = 2;  // pixels

// The white face with its border, the title centred at the top and the legend in one line under
// it; returns the plot area left below them: room at the left for the value labels of 0 to 1, at
// the right for half of `widestBottomLabel`, at the bottom for one line of labels. Where the plot
// would be too low for the value axis, the rectangle returned is empty.
QRect paintChartFrame(QPainter& painter, QSize size, const QString& title, std::span<const ChartLegendEntry> legend,
                      char separator, const QString& widestBottomLabel);
// The text of a chart with nothing to draw, in the middle of the room below the legend.
void paintChartNothing(QPainter& painter, QSize size, const QRect& plot, const QString& text);

// The grid lines across the plot, the ticks and the labels of the vertical axis, the labels
// right-aligned between the chart's margin and the plot.
void paintValueAxis(QPainter& painter, const ChartAxes& axes, char separator);
// The lines of the two axes, along the plot's left and bottom edges.
void paintAxisLines(QPainter& painter, const QRect& plot);

}  // namespace vorn::ui
