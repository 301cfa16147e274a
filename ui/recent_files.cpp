/*
 * Keeps the recent files, newest first, and the last folder in the user's settings. Each change
 * reads the stored list, edits it and writes it back whole; nothing is held in memory between
 * calls.
 */
#include "recent_files.h"

#include <QSettings>

namespace vorn::ui {

namespace {

const QString kRecentKey = QStringLiteral("recentSessions");
const QString kFolderKey = QStringLiteral("lastFolder");

// The program's settings file in the user's config folder.
struct Settings : QSettings {
    Settings() : QSettings(QStringLiteral("vorn"), QStringLiteral("vorn")) {}
};

void store(QStringList files) {
    while (files.size() > RecentFiles::kMaximum) files.removeLast();
    if (files.isEmpty())
        Settings().remove(kRecentKey);
    else
        Settings().setValue(kRecentKey, files);
}

}  // namespace

QStringList RecentFiles::list() {
    QStringList files = Settings().value(kRecentKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaximum);
}

void RecentFiles::add(const QString& file) {
    QStringList files = list();
    // Taking the file out first moves one already listed to the front, so that it does not stand
    // twice.
    files.removeAll(file);
    files.prepend(file);
    store(files);
}

void RecentFiles::remove(const QString& file) {
    QStringList files = list();
    files.removeAll(file);
    store(files);
}

QString RecentFiles::lastFolder() { return Settings().value(kFolderKey).toString(); }

void RecentFiles::setLastFolder(const QString& folder) { Settings().setValue(kFolderKey, folder); }

void RecentFiles::keepIn(const QString& folder) {
    // Settings is opened anew in each call, so the new folder counts from the next call on.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

}  // namespace vorn::ui
