// The one road from a user action (or a timer tick) to the form. A HandlerError that ends the
// action is shown in a critical message box, as plain text, after which the window goes on; while a box is open
// a further fault (the capture timer keeps ticking) opens no second one. The user's input to a
// control goes through the form's UserInput, which moves the keyboard focus as it acts.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "user_input.h"

class QWidget;

namespace vorn::ui {

class ActionRunner {
public:
    ActionRunner(QWidget& window, vorn::Focus& focus) : window_(window), focus_(&focus) {}
    // The window shows another form: the input goes to its focus.
    void follow(vorn::Focus& focus) { focus_ = &focus; }

    // An action that moves no focus (a timer tick, the chart, start-up).
    template <typename Action>
    void run(Action&& action) {
        if (const auto error = vorn::runUserAction(std::forward<Action>(action)))
            report(QString::fromStdString(*error));
    }

    // The user's input: `action(UserInput&)` returns the error boxes it raised.
    template <typename Action>
    void input(Action&& action) {
        vorn::UserInput input(*focus_);
        report(std::forward<Action>(action)(input));
    }

    // Shows the error box, unless one is open.
    void report(const QString& text);
    // Shows the first of the boxes an action raised; boxes never stack.
    void report(const vorn::ErrorBoxes& boxes) {
        for (const auto& error : boxes) report(QString::fromStdString(error));
    }

    // The error box on screen, or nullptr.
    QMessageBox* openErrorBox() const { return box_; }

    // Shows a box that tells what a command did (the end of an import), in place of one still open.
    void inform(const QString& text);
    // That box on screen, or nullptr.
    QMessageBox* openNoticeBox() const { return notice_; }

private:
    QWidget& window_;
    vorn::Focus* focus_;
    QPointer<QMessageBox> box_;
    QPointer<QMessageBox> notice_;
};

}  // namespace vorn::ui
