/*
 * Paints the label itself, without QLabel's own painting: background, edge, then text, each over
 * the one before. The setters store a look and ask for a repaint only when it differs, so setting
 * the same look again costs none. Text, font and alignment stay QLabel's.
 */
#include "styled_label.h"

#include <QPainter>

#include "contrast.h"

namespace vorn::ui {

StyledLabel::StyledLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void StyledLabel::setBorder(Border border) {
    if (border == border_) return;
    border_ = border;
    update();
}

void StyledLabel::setRaisedText(bool on) {
    if (on == raisedText_) return;
    raisedText_ = on;
    update();
}

void StyledLabel::setTextColour(const QColor& colour) {
    if (colour == text_) return;
    text_ = colour;
    update();
}

void StyledLabel::setBackground(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

void StyledLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    if (background_.isValid()) painter.fillRect(all, background_);
    switch (border_) {
        case Border::None:
            break;
        case Border::Single:
            painter.setPen(Qt::black);
            // A one-pixel pen draws one pixel beyond the rectangle's width and height, so a 100 by
            // 20 label passes 99 by 19 to keep the right and bottom lines visible.
            painter.drawRect(all.adjusted(0, 0, -1, -1));
            break;
        case Border::Raised:
        case Border::Lowered: {
            const bool raised = border_ == Border::Raised;
            painter.setPen(raised ? Qt::white : Qt::darkGray);
            painter.drawLine(all.topLeft(), all.topRight());
            painter.drawLine(all.topLeft(), all.bottomLeft());
            // Drawn second, this colour takes the two corners that both pairs of lines share.
            painter.setPen(raised ? Qt::darkGray : Qt::white);
            painter.drawLine(all.bottomLeft(), all.bottomRight());
            painter.drawLine(all.topRight(), all.bottomRight());
            break;
        }
    }
    const QRect inner = border_ == Border::None ? all : all.adjusted(1, 1, -1, -1);
    const int flags = static_cast<int>(alignment()) | Qt::TextSingleLine;
    painter.setFont(font());
    // The light copy goes first, so that the real text covers it where they overlap.
    if (raisedText_) {
        painter.setPen(Qt::white);
        painter.drawText(inner.translated(1, 1), flags, text());
    }
    painter.setPen(isEnabled() ? shownTextColour(text_) : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(inner, flags, text());
}

}  // namespace vorn::ui
