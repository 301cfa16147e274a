// What the curve chart and the chart of the periods draw alike: their fonts, the dotted grid, the
// value axis at the left with its labels, and the lines of the two axes.
#pragma once

#include <QFont>
#include <QPen>
#include <QString>

#include "chart_axes.h"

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

// The grid lines across the plot, the ticks and the labels of the vertical axis, the labels
// right-aligned between the chart's margin and the plot.
void paintValueAxis(QPainter& painter, const ChartAxes& axes, char separator);
// The lines of the two axes, along the plot's left and bottom edges.
void paintAxisLines(QPainter& painter, const QRect& plot);

}  // namespace vorn::ui
