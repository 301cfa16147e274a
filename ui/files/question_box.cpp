/*
 * Runs a modal message box built from a list of button descriptions and turns the button pressed
 * back into its position in that list.
 */
#include "question_box.h"

#include <QPushButton>

#include <vector>

namespace vorn::ui {

std::size_t askQuestion(QWidget& parent, const char* objectName, const QString& text,
                        std::initializer_list<QuestionButton> buttons, std::size_t defaultButton, std::size_t escape,
                        QMessageBox::Icon icon) {
    QMessageBox box(icon, QStringLiteral("VORN"), text, QMessageBox::NoButton, &parent);
    box.setObjectName(QString::fromLatin1(objectName));
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> added;
    for (const QuestionButton& b : buttons) {
        added.push_back(box.addButton(QString::fromUtf8(b.caption), b.role));
        added.back()->setObjectName(QString::fromLatin1(b.objectName));
    }
    // Both indexes count from 0 in `buttons`. at() throws std::out_of_range for one past the list,
    // so an empty list throws before the box is shown.
    box.setDefaultButton(added.at(defaultButton));
    box.setEscapeButton(added.at(escape));
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i]) return i;
    return escape;
}

}  // namespace vorn::ui
