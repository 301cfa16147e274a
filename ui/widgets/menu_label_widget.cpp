#include "menu_label_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

#include "binders.h"
#include "keyboard_navigation.h"
#include "look.h"
#include "page_keys.h"
#include "uPrincipal.h"

namespace vorn::ui {

MenuLabelWidget::MenuLabelWidget(vorn::MenuLabel& label, vorn::Form& form, ActionRunner& actions, QWidget* parent)
    : StyledLabel(parent), label_(label), form_(form), actions_(actions) {
    setObjectName(QString::fromStdString(label.name()));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    subscription_ = label_.addObserver([this] { showForm(); });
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
        actions_.input([&](vorn::UserInput& input) { return input.click(label_); });
}

void MenuLabelWidget::mouseMoveEvent(QMouseEvent*) {
    actions_.run([&] { form_.lblMnuEntradaMouseMove(label_); });
}

void MenuLabelWidget::enterEvent(QEnterEvent*) { showForm(); }

void MenuLabelWidget::leaveEvent(QEvent*) {
    actions_.run([&] { form_.lblMnuCalculosMouseLeave(label_); });
    showForm();
}

void MenuLabelWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    auto* window = qobject_cast<TfrmPrincipal*>(this->window());
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        openFromKeyboard();
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && window) {
        if (MenuLabelWidget* next = neighbourEntry(*window, label_.tag(), key == Qt::Key_Down ? 1 : -1))
            next->setFocus(Qt::TabFocusReason);
    } else {
        StyledLabel::keyPressEvent(event);
    }
}

void MenuLabelWidget::openFromKeyboard() {
    actions_.input([&](vorn::UserInput& input) { return input.click(label_); });
    // The click left the focus on the window, as a mouse click does; from the keyboard the page
    // takes it at its first stop, so that Tab goes on inside the page. A disabled entry opened
    // nothing and has lost the focus already.
    auto* window = qobject_cast<TfrmPrincipal*>(this->window());
    if (!window || !opensShownPage()) return;
    QWidget* stop = firstTabStop(*window->pages().currentWidget());
    (stop ? stop : this)->setFocus(Qt::TabFocusReason);
}

void MenuLabelWidget::focusInEvent(QFocusEvent* event) {
    StyledLabel::focusInEvent(event);
    update();
}

void MenuLabelWidget::focusOutEvent(QFocusEvent* event) {
    StyledLabel::focusOutEvent(event);
    update();
}

void MenuLabelWidget::paintEvent(QPaintEvent* event) {
    StyledLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

}  // namespace vorn::ui
