/*
 * Draws one solid focus frame in place of, or on top of, what the base style paints. Focus
 * rectangles are replaced outright, while push buttons are first painted by the base and then
 * framed; everything else passes through unchanged.
 */
#include "focus_mark_style.h"

#include <QPainter>
#include <QStyleOption>

namespace vorn::ui {

namespace {

constexpr int kMarkWidth = 2;  // pixels
const QColor kMarkColour(0x20, 0x20, 0x20);

void drawMark(QPainter& painter, const QRect& around) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kMarkColour, kMarkWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the rectangle's edge: kept inside it.
    painter.drawRect(around.adjusted(kMarkWidth / 2, kMarkWidth / 2, -kMarkWidth / 2 - 1, -kMarkWidth / 2 - 1));
    painter.restore();
}

}  // namespace

// QProxyStyle takes ownership of the base style.
FocusMarkStyle::FocusMarkStyle(QStyle* base) : QProxyStyle(base) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    // The check boxes' (and radio buttons') focus frame around their text.
    if (element == PE_FrameFocusRect && painter && option) {
        drawMark(*painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    // The base paints first, or the button's face would cover the mark.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && painter && option && (option->state & State_HasFocus))
        drawMark(*painter, option->rect.adjusted(2, 2, -2, -2));
}

}  // namespace vorn::ui
