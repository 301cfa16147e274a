/*
 * Links the main window's recording of periods to a history and to the window that displays it.
 * start() builds a writer and a recorder for one location, and attach() hooks the recorder into
 * the form shown, again whenever the form is replaced. Recorded periods go through that hook to
 * the writer, while reader() opens a second connection for queries on demand. Failures from either
 * side meet in reportFailure(), which speaks once per start().
 */
#include "window_history.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "history_error.h"
#include "history_window.h"
#include "uPrincipal.h"

namespace vorn::ui {

WindowHistory::WindowHistory(TfrmPrincipal& window, const HistoryLocation& location)
    : QObject(&window), window_(window) {
    start(location);
    // A new form comes with its own hook, so the recorder has to be attached to it again.
    connect(&window_, &TfrmPrincipal::formReplaced, this, [this] { attach(); });
    if (auto* view = window_.menuBar()->findChild<QMenu*>(QStringLiteral("mnuExibir"))) {
        QAction* open = view->addAction(QStringLiteral("&Histórico…"));
        open->setObjectName(QStringLiteral("actHistorico"));
        connect(open, &QAction::triggered, this, &WindowHistory::showWindow);
    }
}

WindowHistory::~WindowHistory() {
    // The recorder's hook goes with it: the form may outlive the history.
    window_.form().periods.onPeriodRecorded = nullptr;
    // A QPointer turns null when its window is destroyed elsewhere, so this cannot delete it
    // twice.
    delete historyWindow_;
}

void WindowHistory::start(const HistoryLocation& location) {
    reported_ = false;
    reader_.reset();
    // The recorder refers to the writer, so it has to go before the writer is replaced.
    recorder_.reset();
    // The failure comes from the writer's thread; the box opens on the window's.
    writer_ = std::make_unique<HistoryWriter>(location, [this](const std::string& message) {
        // The text is copied into the queued call, as the message may be gone when it runs. Qt
        // drops the call if this object is destroyed first.
        QMetaObject::invokeMethod(this, [this, text = QString::fromStdString(message)] { reportFailure(text); },
                                  Qt::QueuedConnection);
    });
    recorder_ = std::make_unique<HistoryRecorder>(*writer_);
    attach();
}

void WindowHistory::attach() {
    recorder_->attach(window_.form());
    // The history's window, where it is open, shows the new periods.
    PeriodRecordedEvent& recorded = window_.form().periods.onPeriodRecorded;
    // The recorder's handler, just set above, is moved into this one and called first; its result
    // goes back to the form unchanged. Attaching must therefore come before wrapping.
    recorded = [this, toHistory = std::move(recorded)](const RecordedPeriod& period) {
        const bool kept = toHistory(period);
        if (kept && historyWindow_ && historyWindow_->isVisible()) historyWindow_->refreshSoon();
        return kept;
    };
}

// Pointers obtained from reader() before this call are no longer valid after it.
void WindowHistory::moveTo(const HistoryLocation& location) { start(location); }

HistoryDatabase* WindowHistory::reader() {
    writer_->flush();
    // Checked after the flush, which may be what brings the failure out, and even where a reader
    // is already open.
    if (writer_->failure()) return nullptr;
    if (!reader_) {
        try {
            reader_ = std::make_unique<HistoryDatabase>(writer_->location(), false);
        } catch (const HistoryError& e) {
            // reader_ stays empty, so the next call tries to open it again, but without a second
            // box.
            reportFailure(QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
    return reader_.get();
}

void WindowHistory::reportFailure(const QString& message) {
    // Sets the flag and tests its old value in one step; start() clears it for the next history.
    if (std::exchange(reported_, true)) return;
    const QString text = message + QStringLiteral(" O programa continua sem histórico; a tabela de períodos funciona como sempre.");
    window_.statusBar()->showMessage(text);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Histórico"), text, QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("boxHistorico"));
    // show() returns at once, so the box has to delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void WindowHistory::showWindow() {
    // Created at the first opening and kept when closed, so the chosen range is still there next
    // time.
    if (!historyWindow_) historyWindow_ = new HistoryWindow(window_, *this);
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
    historyWindow_->refresh();
}

}  // namespace vorn::ui
