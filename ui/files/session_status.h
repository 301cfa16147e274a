// Where the window shows which session it holds and whether it has unsaved changes: the status bar
// `stbVORN` names the session's file, or "Sessão nova", and says "modificada" while the session
// differs from the one last saved, opened or started fresh. Once the session has a file, the
// caption is followed by the file's name and the desktop's modified marker; a fresh session keeps
// the caption exactly as the form writes it.
#pragma once

#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace vorn::ui {

class SessionStatus {
public:
    // Fills the window's status bar.
    SessionStatus(QMainWindow& window, QStatusBar& bar);

    // Shows the session: the form's caption, its file ("" for none) and whether it is modified.
    void show(const QString& caption, const QString& file, bool modified);

    // The caption as the window system shows it, with the file and the marker.
    static QString shownTitle(const QMainWindow& window);

private:
    QMainWindow& window_;
    QLabel* name_;
    QLabel* modified_;
};

}  // namespace vorn::ui
