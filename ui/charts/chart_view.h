// The curve chart `tc` on screen: title, axes, the current curve and the marked point, painted by
// the chart painter. The curve is drawn once into a cached pixmap from a copy reduced to the
// extremes of each pixel column; a repaint that only moves the marker blits the pixmap and paints
// the marker over it.
// A mouse button going down maps its column to the horizontal value and hands it to the form.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "action_runner.h"
#include "chart_axes.h"
#include "chart_painter.h"
#include "form.h"

namespace vorn::ui {

class ChartView : public QWidget {
    Q_OBJECT
public:
    ChartView(vorn::Form& form, ActionRunner& actions, QWidget* parent = nullptr);

    // The mapping of the last paint (or of the current size, before any paint).
    ChartAxes axes() const;
    // What the picture last painted shows: its title lines and the points of its curve.
    const std::vector<std::string>& drawnTitles() const { return pictureKey_.titles; }
    std::size_t drawnPoints() const { return pictureKey_.points; }
    // Paints so far, and curve pictures drawn (cache misses): for the tests and benchmarks.
    long paints() const { return paints_; }
    long curveDrawings() const { return curveDrawings_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What the cached picture was drawn from.
    struct PictureKey {
        long rebuilds = -1;
        std::size_t points = 0;
        std::vector<std::string> titles;
        double axisMaximum = 0;
        QSize size;
        qreal ratio = 0;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey currentKey() const;
    void drawPicture();
    void showForm();

    vorn::Form& form_;
    vorn::Chart& chart_;
    ActionRunner& actions_;
    ChartPainter painter_;
    QPixmap picture_;
    PictureKey pictureKey_;
    ChartAxes axes_;
    long paints_ = 0;
    long curveDrawings_ = 0;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
