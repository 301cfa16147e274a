/*
 * Keeps one recovery file in step with the window and, on request, brings back the sessions that
 * other runs left. The interval timer, changes of the periods table and a restore all lead to
 * write(), which saves the form while the window is modified and discards the file otherwise. The
 * window's modifiedChanged signal discards it without waiting for a tick. offerLeftOvers() takes
 * the left-over sessions, asks, and hands the first one to restore(), which puts it in the window.
 * Everything depends on own_: while it is null, no timer runs and nothing is offered.
 */
#include "crash_recovery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QStandardPaths>

#include "local_path.h"
#include "question_box.h"
#include "session_error.h"
#include "file_commands.h"
#include "session_file.h"
#include "uPrincipal.h"

namespace vorn::ui {

QString CrashRecovery::defaultFolder() {
    // ~/.local/share/vorn/recuperacao: the program's own folder of the user's data, named as its
    // settings' folder is (the application's organisation and name are both "vorn").
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The constructor takes an empty folder as "keep nothing". Without this check an empty data
    // folder would give "/vorn/recuperacao", at the root of the file system.
    return data.isEmpty() ? QString() : data + QStringLiteral("/vorn/recuperacao");
}

CrashRecovery::CrashRecovery(TfrmPrincipal& window, const QString& folder)
    : QObject(&window), window_(window), folder_(folder), notice_(new QLabel) {
    notice_->setObjectName(QStringLiteral("lblRecuperacao"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->hide();
    // The status bar becomes the label's parent and deletes it, so there is no delete here.
    window_.statusBar()->addPermanentWidget(notice_);
    // Leaves own_ null with no signal connected, so write() and the lambda below, which use own_
    // unchecked, are not reached. The same holds for the return in the catch.
    if (folder_.isEmpty()) return;
    try {
        own_ = vorn::RecoveryFile::create(toPath(folder_));
    } catch (const vorn::FileError& error) {
        // Told once, for the whole run: nothing is kept against a crash.
        notice_->setText(QStringLiteral("A recuperação de sessões não pôde começar: ") +
                         QString::fromStdString(error.what()) + u'.');
        notice_->show();
        return;
    }
    // Only the change to "not modified" acts here; after a change to "modified" the first copy
    // waits for the timer or for the periods table.
    connect(&window_, &TfrmPrincipal::modifiedChanged, this, [this](bool modified) {
        if (modified) return;
        own_->discard();
        tell({});
    });
    connect(&window_, &TfrmPrincipal::formReplaced, this, &CrashRecovery::followForm);
    connect(&interval_, &QTimer::timeout, this, &CrashRecovery::write);
    interval_.start(kIntervalMs);
    followForm();
}

CrashRecovery::~CrashRecovery() = default;

QString CrashRecovery::file() const { return own_ ? fromPath(own_->file()) : QString(); }

// Runs once from the constructor and again at each formReplaced: the grid belongs to the form, so
// a new form needs an observer of its own, which takes the old one's place in periodsWatch_.
void CrashRecovery::followForm() {
    // A recorded or deleted period: a change worth keeping at once. The grid changes cell by cell,
    // so the write waits for the change to end.
    periodsWatch_ = window_.form().periods.grdPeriodos.addObserver([this] { writeSoon(); });
}

void CrashRecovery::writeSoon() {
    // Joins a burst of notifications into one write: if recording a period changes five cells, the
    // first call queues the write and the other four return here.
    if (writePending_) return;
    writePending_ = true;
    QTimer::singleShot(0, this, &CrashRecovery::write);
}

// Clears the flag first, so that a change reported from now on queues a new write.
void CrashRecovery::write() {
    writePending_ = false;
    // The timer also ticks while nothing is unsaved, and a queued write may run after a save; both
    // must end without a copy.
    if (!window_.modified()) {
        own_->discard();
        return tell({});
    }
    // The next interval tries again; a box every 30 s would stop the user's work.
    try {
        // The session's own file and stamp go into the copy, and restore() reads them back as
        // `origin`. A false result is shown as an edit still in progress.
        tell(own_->write(window_.form(), {toPath(window_.sessionFile()), window_.files().sessionStamp()})
                 ? QString()
                 : QStringLiteral("a edição em curso ainda não foi guardada."));
    } catch (const vorn::FileError& error) {
        tell(QString::fromStdString(error.what()));
    }
}

void CrashRecovery::tell(const QString& fault) {
    notice_->setText(QStringLiteral("Cópia de recuperação: ") + fault);
    notice_->setVisible(!fault.isEmpty());
}

CrashRecovery::Answer CrashRecovery::ask(const std::vector<vorn::LeftOverSession>& leftOvers) {
    const auto writtenAt = [](const vorn::LeftOverSession& leftOver) {
        return QFileInfo(fromPath(leftOver.file)).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    };
    // This short form has no "later": any result but Yes counts as Discard.
    if (leftOvers.size() == 1) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("VORN"),
                             QStringLiteral("Recuperar a sessão não salva de ") + writtenAt(leftOvers.front()) + u'?',
                             QMessageBox::Yes | QMessageBox::No, &window_);
        question.setObjectName(QStringLiteral("recoveryQuestion"));
        question.setTextFormat(Qt::PlainText);
        return question.exec() == QMessageBox::Yes ? Answer::Restore : Answer::Discard;
    }
    QString text = QStringLiteral("Há %1 sessões não salvas:").arg(leftOvers.size());
    for (const vorn::LeftOverSession& leftOver : leftOvers) {
        // No count means that the file does not open, which differs from a count of 0, shown as "0
        // períodos".
        const auto periods = leftOver.periodCount();
        text += QStringLiteral("\n%1, ").arg(writtenAt(leftOver)) +
                (!periods        ? QStringLiteral("não abre")
                 : *periods == 1 ? QStringLiteral("1 período")
                                 : QStringLiteral("%1 períodos").arg(*periods));
    }
    // Same order as the buttons below, whose index picks the answer.
    constexpr Answer kAnswers[] = {Answer::Restore, Answer::Discard, Answer::Later};
    return kAnswers[askQuestion(window_, "recoveryQuestion",
                                text + QStringLiteral("\nRecuperar abre a mais recente; as outras ficam para a próxima vez."),
                                {{"Recuperar", "btnRecuperar", QMessageBox::AcceptRole},
                                 {"Descartar todas", "btnDescartarTodas", QMessageBox::DestructiveRole},
                                 {"Mais tarde", "btnMaisTarde", QMessageBox::RejectRole}},
                                0, 2, QMessageBox::Question)];
}

void CrashRecovery::offerLeftOvers() {
    if (!own_) return;
    std::vector<vorn::LeftOverSession> leftOvers = vorn::takeLeftOverSessions(toPath(folder_));
    if (leftOvers.empty()) return;
    // The first element is treated as the newest session, as the question promises, so the list
    // must arrive newest first. "Later" discards nothing.
    switch (ask(leftOvers)) {
    case Answer::Restore:
        // Kept where it does not open; the others wait for the next start.
        if (restore(leftOvers.front())) leftOvers.front().discard();
        break;
    case Answer::Discard:
        for (vorn::LeftOverSession& leftOver : leftOvers) leftOver.discard();
        break;
    case Answer::Later:
        break;
    }
}

bool CrashRecovery::restore(const vorn::LeftOverSession& leftOver) {
    std::optional<std::string> fault;
    std::unique_ptr<vorn::MainForm> restored;
    try {
        // Opened into a form of its own, so a file that is refused leaves the window's form
        // untouched.
        restored = vorn::openSession(leftOver.file, window_.form().form.decimalSeparator(), window_.version(), &fault);
    } catch (const vorn::SessionError& error) {
        window_.actions().report(QString::fromStdString(error.what()) +
                                 QStringLiteral(" A sessão não salva continua em “%1”.").arg(fromPath(leftOver.file)));
        return false;
    }
    window_.replaceForm(std::move(restored));
    window_.files().setSessionFile(fromPath(leftOver.origin.file), leftOver.origin.stamp);
    // Has to come before write(), which would otherwise find nothing modified and discard this
    // run's file; the origin is set earlier still, so that the new copy carries it.
    window_.changes().markUnsaved();
    // Kept in this run's file before the left-over one goes.
    write();
    // A fault does not undo the restore: the session is already in the window and the message only
    // adds to it.
    if (fault) window_.actions().report(QString::fromStdString(*fault));
    return true;
}

}  // namespace vorn::ui
