// A question box of the window with buttons of its own: plain text (a file's name shows as it is),
// each button named for the tests and the screen reader.
#pragma once

#include <QMessageBox>
#include <QString>

#include <cstddef>
#include <initializer_list>

namespace vorn::ui {

struct QuestionButton {
    const char* caption;
    const char* objectName;
    QMessageBox::ButtonRole role;
};

// Asks, and returns the index of the button pressed: `escape`'s when the box is closed otherwise.
std::size_t askQuestion(QWidget& parent, const char* objectName, const QString& text,
                        std::initializer_list<QuestionButton> buttons, std::size_t defaultButton, std::size_t escape,
                        QMessageBox::Icon icon = QMessageBox::Warning);

}  // namespace vorn::ui
