// The one road from a user action (or a timer tick) to the form. A HandlerError that ends the
// action is shown in a critical message box, after which the window goes on; while a box is open
// a further fault (the capture timer keeps ticking) opens no second one.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "user_action.h"

class QWidget;

namespace vorn::ui {

class ActionRunner {
public:
    explicit ActionRunner(QWidget& window) : window_(window) {}

    template <typename Action>
    void run(Action&& action) {
        if (const auto error = vorn::runUserAction(std::forward<Action>(action)))
            report(QString::fromStdString(*error));
    }

    // The error box on screen, or nullptr.
    QMessageBox* openErrorBox() const { return box_; }

private:
    void report(const QString& text);

    QWidget& window_;
    QPointer<QMessageBox> box_;
};

}  // namespace vorn::ui
