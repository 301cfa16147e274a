// The painting of the curve chart `tc`, on any device: the window's chart view, the picture that
// the chart export writes and the report's chart all draw through it.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include "chart_axes.h"
#include "form.h"

class QPainter;

namespace vorn::ui {

class ChartPainter {
public:
    explicit ChartPainter(const vorn::Form& form);

    // The plotting area and ranges for a chart of this size (logical pixels).
    ChartAxes layout(QSize size) const;
    // The border, the title lines and, with a curve, the axes and the curve. `columnWidth` is
    // the width, in logical pixels, of the columns that the long curve is reduced to.
    void paintCurve(QPainter& painter, QSize size, const ChartAxes& axes, double columnWidth) const;
    // The circle and guides of the point last marked, if any.
    void paintMarker(QPainter& painter, const ChartAxes& axes) const;

    // The look of the label under the chart, `lblGrafico`; the form places it.
    static QFont labelFont();
    static QColor labelColour();

private:
    void paintAxes(QPainter& painter, const ChartAxes& axes) const;

    const vorn::Form& form_;
    const vorn::Chart& chart_;
};

}  // namespace vorn::ui
