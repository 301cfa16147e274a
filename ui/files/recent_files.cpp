/*
 * Reads and writes the recent list and the last folder straight through QSettings, with no copy in
 * memory; a change to the list reads it, edits it and stores it whole.
 */
#include "recent_files.h"

#include <QSettings>

namespace vorn::ui {

namespace {

const QString kRecentKey = QStringLiteral("recentSessions");
const QString kFolderKey = QStringLiteral("lastFolder");

void store(QStringList files) {
    while (files.size() > RecentFiles::kMaximum) files.removeLast();
    if (files.isEmpty())
        QSettings().remove(kRecentKey);
    else
        QSettings().setValue(kRecentKey, files);
}

}  // namespace

QStringList RecentFiles::list() {
    QStringList files = QSettings().value(kRecentKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaximum);
}

void RecentFiles::add(const QString& file) {
    QStringList files = list();
    // Taking the file out first keeps it from standing twice: adding B to A, B, C gives B, A, C.
    files.removeAll(file);
    files.prepend(file);
    store(files);
}

void RecentFiles::remove(const QString& file) {
    QStringList files = list();
    files.removeAll(file);
    store(files);
}

QString RecentFiles::lastFolder() { return QSettings().value(kFolderKey).toString(); }

void RecentFiles::setLastFolder(const QString& folder) { QSettings().setValue(kFolderKey, folder); }

void RecentFiles::keepIn(const QString& folder) {
    // QSettings objects that already exist keep their path; the functions above make a new one at
    // each call.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

}  // namespace vorn::ui
