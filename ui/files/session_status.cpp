/*
 * Shows the session in two labels of the status bar and in the window's title. Each call of show()
 * sets them all from its arguments, so no earlier state matters.
 */
#include "session_status.h"

#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace vorn::ui {

SessionStatus::SessionStatus(QMainWindow& window, QStatusBar& bar)
    : window_(window), name_(new QLabel), modified_(new QLabel(QStringLiteral("modificada"))) {
    name_->setObjectName(QStringLiteral("lblSessao"));
    modified_->setObjectName(QStringLiteral("lblModificada"));
    modified_->setContentsMargins(12, 0, 0, 0);  // pixels: apart from the name
    // The labels are made without a parent; addWidget gives them to the bar, which deletes them.
    bar.addWidget(name_);
    bar.addWidget(modified_);
}

void SessionStatus::show(const QString& caption, const QString& file, bool modified) {
    const QString name = QFileInfo(file).fileName();
    name_->setText(file.isEmpty() ? QStringLiteral("Sessão nova") : name);
    modified_->setVisible(modified);
    // Qt puts the marker in place of "[*]" while the window is modified, and nothing otherwise.
    window_.setWindowTitle(file.isEmpty() ? caption : caption + QStringLiteral(" — ") + name + QStringLiteral("[*]"));
    window_.setWindowFilePath(file);
    // A fresh session's title has no "[*]", and Qt warns when a window without it is marked
    // modified, so the flag stays off there.
    window_.setWindowModified(modified && !file.isEmpty());
}

QString SessionStatus::shownTitle(const QMainWindow& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace vorn::ui
