// A window test never hangs on a question or a file dialog that nobody answers: a modal dialog
// that waits in its own event loop for longer than the watchdog's patience fails the test that
// opened it, naming the dialog (its object name, class and text), and is closed, so that the test
// goes on to its end. The answers a test gives (ModalAnswers) come within milliseconds.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>

namespace vorn::ui::testing {

class ModalWatchdog {
public:
    explicit ModalWatchdog(std::chrono::milliseconds patience) : patience_(patience) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(50);
    }

    std::chrono::milliseconds patience() const { return patience_; }
    void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    // How a dialog is named in the failure: "errorBox (QMessageBox): “text”".
    static QString described(const QWidget& dialog) {
        QString text = dialog.objectName() + QStringLiteral(" (") + QString::fromLatin1(dialog.metaObject()->className()) + u')';
        if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) text += QStringLiteral(": “") + box->text() + u'”';
        return text;
    }

private:
    void look() {
        // Only a dialog that runs its own event loop (exec) stops the test; one merely shown does not.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || QThread::currentThread()->loopLevel() == 0) {
            watched_ = nullptr;
            return;
        }
        if (dialog != watched_) {
            watched_ = dialog;
            since_.start();
            return;
        }
        if (since_.elapsed() < patience_.count()) return;
        ADD_FAILURE() << "a modal dialog opened unexpectedly and nobody answered it: " << described(*dialog).toStdString();
        watched_ = nullptr;
        dialog->reject();
    }

    std::chrono::milliseconds patience_;
    QTimer poll_;
    QPointer<QDialog> watched_;
    QElapsedTimer since_;
};

// The test program's watchdog.
ModalWatchdog& modalWatchdog();

}  // namespace vorn::ui::testing
