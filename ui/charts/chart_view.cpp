/*
 * Shows the curve chart in a widget and turns mouse presses into values for the form. A change in
 * the chart reaches showForm(), which schedules a repaint; paintEvent() then compares currentKey()
 * with the key of the cached pixmap and redraws it if they differ. The marker is painted afresh
 * over the pixmap, with the axes stored when that was drawn.
 */
#include "chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "binders.h"

namespace vorn::ui {

ChartView::ChartView(vorn::Form& form, ActionRunner& actions, QWidget* parent)
    : QWidget(parent), form_(form), chart_(form.tc()), actions_(actions), painter_(form) {
    setObjectName(QString::fromStdString(chart_.name()));
    // Qt then skips erasing the background, so the pixmap must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    subscription_ = chart_.addObserver([this] { showForm(); });
    showForm();
}

void ChartView::showForm() {
    setShown(*this, chart_.visible());
    setAccessibleName(chart_.titles().empty() ? QStringLiteral("Gráfico")
                                              : QString::fromStdString(chart_.titles().front()));
    update();
}

ChartView::PictureKey ChartView::currentKey() const {
    // The marker is left out on purpose of the key's work: moving it must not redraw the curve.
    // Anything else that alters the picture belongs here.
    return {form_.curves().rebuilds(), chart_.series().points.size(), chart_.titles(), chart_.axisMaximum(), size(),
            devicePixelRatioF()};
}

// After a change or resize not yet painted, the stored axes are stale, so they are computed anew.
ChartAxes ChartView::axes() const { return pictureKey_ == currentKey() ? axes_ : painter_.layout(size()); }

void ChartView::drawPicture() {
    const qreal ratio = devicePixelRatioF();
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
    axes_ = painter_.layout(size());
    pictureKey_ = currentKey();
    ++curveDrawings_;
    QPainter painter(&picture_);
    painter_.paintCurve(painter, size(), axes_, 1 / ratio);
}

void ChartView::paintEvent(QPaintEvent*) {
    if (!(pictureKey_ == currentKey())) drawPicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    painter_.paintMarker(painter, axes_);
    ++paints_;
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    // Any button; the column under the pointer, as the axis maps it.
    const double column = std::floor(event->position().x());
    const double value = axes().valueAt(column);
    actions_.run([&] { form_.tcMouseDown(value); });
}

}  // namespace vorn::ui
