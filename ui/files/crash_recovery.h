// The window's unsaved work kept against a crash: while the session is modified it is written to
// this run's recovery file every 30 s and after each change of the periods table, and the file
// is removed as soon as nothing is unsaved (a save, a fresh start or a session opened after "Não
// salvar") and when the run ends as it should. A start offers the sessions that runs which did not
// end left behind. Work that cannot be kept is said at the right of the status bar until it is.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "observers.h"
#include "session_recovery.h"

class QLabel;

namespace vorn::ui {

class TfrmPrincipal;

class CrashRecovery : public QObject {
public:
    static constexpr int kIntervalMs = 30000;

    // The folder "recuperacao" in the user's data folder; "" where the user has none.
    static QString defaultFolder();

    // Without a folder, or where it cannot hold a file, nothing is kept; the status bar says so
    // once, with the folder and why.
    CrashRecovery(TfrmPrincipal& window, const QString& folder);
    ~CrashRecovery() override;

    // This run's recovery file ("" when nothing can be kept); it exists only while it holds work.
    QString file() const;

    // Offers the left-over sessions. One is asked about as "Recuperar a sessão não salva de DATA
    // HORA?" (Sim, Não); several in one question that lists them, newest first, with their date,
    // time and periods, answered by "Recuperar" (the newest; the others are offered at the next
    // start), "Descartar todas" or "Mais tarde" (all kept for the next start). A session declined
    // or restored is removed; one that fails to open is kept, and the message says where. A
    // restored session shows exactly what its file holds, modified, with the file it belonged to.
    void offerLeftOvers();

private:
    enum class Answer { Restore, Discard, Later };
    Answer ask(const std::vector<vorn::LeftOverSession>& leftOvers);
    void followForm();
    void writeSoon();
    void write();
    bool restore(const vorn::LeftOverSession& leftOver);
    // What kept the work from being kept, after "Cópia de recuperação: " ("" once it is kept).
    void tell(const QString& fault);

    TfrmPrincipal& window_;
    QString folder_;
    std::unique_ptr<vorn::RecoveryFile> own_;
    QLabel* notice_;  // lblRecuperacao, in the status bar
    QTimer interval_;
    bool writePending_ = false;
    vorn::Subscription periodsWatch_;
};

}  // namespace vorn::ui
