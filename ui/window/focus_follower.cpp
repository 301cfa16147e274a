#include "focus_follower.h"

#include <QApplication>
#include <QWidget>

#include "accessibility.h"

namespace vorn::ui {

FocusFollower::FocusFollower(QWidget& window, QWidget& menuBar, vorn::Form& form, ActionRunner& actions)
    : QObject(&window), window_(window), menuBar_(menuBar), form_(form), actions_(actions) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { windowFocusMoved(now); });
    subscription_ = form_.focus().addObserver([this] { formFocusMoved(); });
    // No control holds the focus at start: it waits on the window until the window is active.
    window_.setFocus(Qt::OtherFocusReason);
}

bool FocusFollower::covers(const QWidget* widget) const {
    return widget && widget->window() == &window_ && widget != &menuBar_ && !menuBar_.isAncestorOf(widget);
}

vorn::Control* FocusFollower::controlOf(QWidget* widget) const {
    if (!widget || widget == &window_ || isReadingStop(*widget)) return nullptr;
    QWidget* bound = widget;
    if (QWidget* box = widget->parentWidget(); box && box->focusProxy() == widget) bound = box;
    return form_.find(bound->objectName().toStdString());
}

void FocusFollower::windowFocusMoved(QWidget* now) {
    if (!covers(now)) return;
    vorn::Control* control = controlOf(now);
    if (control == form_.focus().holder()) return;
    actions_.input([&](vorn::UserInput& input) { return input.focus(control); });
}

void FocusFollower::formFocusMoved() {
    vorn::Control* holder = form_.focus().holder();
    // The window's focus widget, even while the window is not active (it then gets the focus on
    // activation).
    QWidget* current = window_.focusWidget();
    if (covers(current) && controlOf(current) == holder) return;
    QWidget* target = holder ? window_.findChild<QWidget*>(QString::fromStdString(holder->name())) : nullptr;
    (target ? target : &window_)->setFocus(Qt::OtherFocusReason);
}

}  // namespace vorn::ui
