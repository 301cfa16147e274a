/*
 * Draws the button in two passes: the style's push button without its caption, then the caption
 * word-wrapped inside the contents rectangle.
 */
#include "wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vorn::ui {

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Otherwise the style would paint the caption too, under the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(inside, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}

}  // namespace vorn::ui
