/*
 * Draws one menu entry from the state of the form's label and hands the mouse input on it to the
 * form. Moves, clicks and leaving run through the action runner; when the label notifies its
 * observer, showForm reads caption, colours and hover style again. The widget keeps no copy of
 * that state.
 */
#include "menu_label_widget.h"

#include <QMouseEvent>

#include "binders.h"
#include "look.h"

namespace vorn::ui {

MenuLabelWidget::MenuLabelWidget(vorn::MenuLabel& label, vorn::Form& form, ActionRunner& actions, QWidget* parent)
    : StyledLabel(parent), label_(label), form_(form), actions_(actions) {
    setObjectName(QString::fromStdString(label.name()));
    setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt sends mouse moves only while a button is held down, so plain hovering
    // would not reach the form.
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_.setObserver([this] { showForm(); });
    showForm();
}

void MenuLabelWidget::showForm() {
    setText(QString::fromStdString(label_.caption()));
    setBackground(toQColor(label_.background()));
    // The mouse-move handler makes the font bold, italic and underlined, the leave handler bold
    // alone; the hover highlight, once switched on, shows blue text on a raised edge.
    QFont look = verdana(17, true);
    look.setItalic(label_.hovered());
    look.setUnderline(label_.hovered());
    if (font() != look) setFont(look);
    const bool highlighted = label_.hoverHighlight() && underMouse() && isEnabled();
    setTextColour(highlighted ? toQColor(vorn::kBlue) : toQColor(label_.colour()));
    setBorder(highlighted ? Border::Raised : Border::Single);
    showState(label_, *this);
}

void MenuLabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        actions_.run([&] { label_.click(); });
}

void MenuLabelWidget::mouseMoveEvent(QMouseEvent*) {
    actions_.run([&] { form_.lblMnuEntradaMouseMove(label_); });
}

void MenuLabelWidget::enterEvent(QEnterEvent*) { showForm(); }

void MenuLabelWidget::leaveEvent(QEvent*) {
    actions_.run([&] { form_.lblMnuCalculosMouseLeave(label_); });
    // The highlight also depends on underMouse(), which changes without any change of the label,
    // so the entry is redrawn here too.
    showForm();
}

}  // namespace vorn::ui
