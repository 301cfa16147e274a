// Answers the questions and file dialogs that an action opens, in turn, as the user answers them:
// whenever the event loop runs (the nested one of a question waiting for its answer included), the
// next answer goes to the question or file dialog on screen. What was asked is kept for the test.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>

namespace vorn::ui::testing {

class ModalAnswers {
public:
    // The answer to a question (about unsaved work, a file changed elsewhere, left-over work): the
    // button with this text.
    struct Button {
        QString text;
    };
    // The answer to a file dialog: the file chosen, or "" to cancel it.
    struct File {
        QString path;
    };
    struct Answer {
        Answer(Button b) : button(b.text), isButton(true) {}
        Answer(File f) : file(f.path), isButton(false) {}
        QString button, file;
        bool isButton;
    };

    explicit ModalAnswers(std::deque<Answer> answers) : answers_(std::move(answers)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerOpen(); });
        poll_.start(0);
    }

    std::size_t left() const { return answers_.size(); }
    // The texts of the questions answered, in order.
    const QStringList& questions() const { return questions_; }

private:
    void answerOpen() {
        if (answers_.empty()) return;
        QWidget* open = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(open); box && answers_.front().isButton) {
            const QString text = answers_.front().button;
            for (QAbstractButton* button : box->buttons())
                if (button->text() == text) {
                    answers_.pop_front();
                    questions_ << box->text();
                    button->click();
                    return;
                }
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(open); dialog && dialog->isVisible() && !answers_.front().isButton) {
            const QString path = answers_.front().file;
            answers_.pop_front();
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            }
        }
    }

    std::deque<Answer> answers_;
    QStringList questions_;
    QTimer poll_;
};

}  // namespace vorn::ui::testing
