// The window's history: every period the window records goes to it, whatever form the window
// shows, and "Histórico…" under Exibir opens the history's own window. A history that cannot be
// used is reported once, in a box that waits for nobody, and the window goes on without it.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "history_database.h"
#include "history_location.h"
#include "history_recorder.h"
#include "history_writer.h"

namespace vorn::ui {

class HistoryWindow;
class TfrmPrincipal;

class WindowHistory : public QObject {
public:
    WindowHistory(TfrmPrincipal& window, const HistoryLocation& location);
    ~WindowHistory() override;

    HistoryWriter& writer() { return *writer_; }
    // The history's connection of the window's thread, every period recorded so far written;
    // nullptr once the history failed (its message is then the writer's failure).
    HistoryDatabase* reader();
    // Writes to another history from now on.
    void moveTo(const HistoryLocation& location);
    // Opens (or raises) the history's window.
    void showWindow();

private:
    void start(const HistoryLocation& location);
    // The periods of the form shown go to the history.
    void attach();
    void reportFailure(const QString& message);

    TfrmPrincipal& window_;
    std::unique_ptr<HistoryWriter> writer_;
    std::unique_ptr<HistoryRecorder> recorder_;
    std::unique_ptr<HistoryDatabase> reader_;
    QPointer<HistoryWindow> historyWindow_;
    bool reported_ = false;  // this history's failure was told
};

}  // namespace vorn::ui
