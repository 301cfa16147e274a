/*
 * Helpers that the page builders share to place widgets, name them and colour their panels.
 */
#include <QPalette>
#include <QWidget>

#include "look.h"
#include "pages.h"
#include "stacked_column.h"

namespace vorn::ui {

void setPlace(QWidget& widget, const vorn::Geometry& place) {
    widget.setGeometry(place.left, place.top, place.width, place.height);
}

QString accessibleCaption(const char* caption) { return QString::fromUtf8(caption).simplified(); }

void stackAsForm(StackedColumn& column, QWidget* box, const vorn::Control& control, int topOffset) {
    const auto& g = control.geometry();
    // Only left, top and height come from the control; its width is not used.
    column.place(box, g.left, g.top + topOffset, g.height);
}

void paintBackground(QWidget& panel, vorn::Colour colour) {
    // A plain child widget does not paint its palette's Window colour unless this is on.
    panel.setAutoFillBackground(true);
    // Changing a copy of the panel's own palette leaves its other colours as they were.
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    panel.setPalette(palette);
}

QWidget* whitePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    paintBackground(*panel, vorn::kWhite);
    return panel;
}

}  // namespace vorn::ui
