// What the program keeps between runs in its settings file (QSettings(), ~/.config/vorn/vorn.conf):
// the last eight session files opened or saved, the most recent first, and the folder the file
// dialogs last opened in.
#pragma once

#include <QString>
#include <QStringList>

namespace vorn::ui {

class RecentFiles {
public:
    static constexpr int kMaximum = 8;

    // The list as stored, newest first, at most kMaximum long.
    static QStringList list();
    // The file goes to the top; an older mention of it and the oldest past the maximum go.
    static void add(const QString& file);
    static void remove(const QString& file);

    static QString lastFolder();  // "" before the first dialog
    static void setLastFolder(const QString& folder);

    // Keeps all of it in `folder` instead of the user's config folder, for the rest of the run:
    // the tests and the scenario runner leave the user's own lists alone.
    static void keepIn(const QString& folder);
};

}  // namespace vorn::ui
