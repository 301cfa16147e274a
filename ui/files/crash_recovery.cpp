#include "crash_recovery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>

#include "local_path.h"
#include "session_error.h"
#include "session_file.h"
#include "uPrincipal.h"

namespace vorn::ui {

QString CrashRecovery::defaultFolder() {
    // ~/.local/share/vorn/recuperacao: the program's own folder of the user's data, named as its
    // settings' folder is (the application's organisation and name are both "vorn").
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/vorn/recuperacao");
}

CrashRecovery::CrashRecovery(TfrmPrincipal& window, const QString& folder)
    : QObject(&window), window_(window), folder_(folder), notice_(new QLabel) {
    notice_->setObjectName(QStringLiteral("lblRecuperacao"));
    notice_->hide();
    window_.statusBar()->addPermanentWidget(notice_);
    if (!folder_.isEmpty()) {
        own_ = vorn::RecoveryFile::create(toPath(folder_));
        if (!own_) tell(QStringLiteral("não foi possível criar o arquivo em ") + folder_ + u'.');
    }
    if (!own_) return;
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

void CrashRecovery::followForm() {
    // A recorded or deleted period: a change worth keeping at once. The grid changes cell by cell,
    // so the write waits for the change to end.
    periodsWatch_ = window_.form().periods.grdPeriodos.addObserver([this] { writeSoon(); });
}

void CrashRecovery::writeSoon() {
    if (writePending_) return;
    writePending_ = true;
    QTimer::singleShot(0, this, &CrashRecovery::write);
}

void CrashRecovery::write() {
    writePending_ = false;
    if (!window_.modified()) {
        own_->discard();
        return tell({});
    }
    // The next interval tries again; a box every 30 s would stop the user's work.
    try {
        tell(own_->write(window_.form()) ? QString() : QStringLiteral("a edição em curso ainda não foi guardada."));
    } catch (const vorn::FileError& error) {
        tell(QString::fromStdString(error.what()));
    }
}

void CrashRecovery::tell(const QString& fault) {
    notice_->setText(QStringLiteral("Cópia de recuperação: ") + fault);
    notice_->setVisible(!fault.isEmpty());
}

void CrashRecovery::offerLeftOvers() {
    if (!own_) return;
    for (vorn::LeftOverSession& leftOver : vorn::takeLeftOverSessions(toPath(folder_))) {
        const QDateTime written = QFileInfo(fromPath(leftOver.file)).lastModified();
        QMessageBox question(QMessageBox::Question, QStringLiteral("VORN"),
                             QStringLiteral("Recuperar a sessão não salva de ") +
                                 written.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + u'?',
                             QMessageBox::Yes | QMessageBox::No, &window_);
        question.setObjectName(QStringLiteral("recoveryQuestion"));
        question.setTextFormat(Qt::PlainText);
        const bool wanted = question.exec() == QMessageBox::Yes;
        if (wanted) restore(leftOver);
        leftOver.discard();
        if (wanted) return;
    }
}

void CrashRecovery::restore(const vorn::LeftOverSession& leftOver) {
    std::optional<std::string> fault;
    std::unique_ptr<vorn::MainForm> restored;
    try {
        restored = vorn::openSession(leftOver.file, window_.form().form.decimalSeparator(), window_.version(), &fault);
    } catch (const vorn::SessionError& error) {
        window_.actions().report(QString::fromStdString(error.what()));
        return;
    }
    window_.replaceForm(std::move(restored));
    window_.setSessionFile({});
    window_.changes().markUnsaved();
    // Kept in this run's file before the left-over one goes.
    write();
    if (fault) window_.actions().report(QString::fromStdString(*fault));
}

}  // namespace vorn::ui
