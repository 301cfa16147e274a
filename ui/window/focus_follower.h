// Keeps the window's keyboard focus and the form's in step. A move of the window's focus by the
// user alone (a click into a widget, the Tab key) goes to the form, where the editor that loses
// the focus leaves; a move of the form's focus (an action that takes the focus, a commit of the
// edit, the focused control disabled) moves the window's focus to the holder's widget.
//
// Where no control holds the focus it rests on the window itself: it takes no part in the form,
// draws no focus frame and ignores keys. So it is at start-up, after a page switch and after the
// focused control has been disabled, rather than on whatever widget Qt would pick next. The menu
// bar and other windows (an error box) are no part of it: the focus there leaves no editor.
#pragma once

#include <QObject>

#include "action_runner.h"
#include "form.h"

class QWidget;

namespace vorn::ui {

class FocusFollower : public QObject {
public:
    FocusFollower(QWidget& window, QWidget& menuBar, vorn::Form& form, ActionRunner& actions);

private:
    void windowFocusMoved(QWidget* now);
    void formFocusMoved();
    // Whether the widget belongs to the part of the window that the form's focus covers.
    bool covers(const QWidget* widget) const;
    // The control whose widget it is: the widget bound to it, or the line edit that is the focus
    // proxy of a value editor's box; nullptr for every other widget, the window itself and the
    // widgets that take the focus only to be read included.
    vorn::Control* controlOf(QWidget* widget) const;

    QWidget& window_;
    QWidget& menuBar_;
    vorn::Form& form_;
    ActionRunner& actions_;
    vorn::Subscription subscription_;
};

}  // namespace vorn::ui
