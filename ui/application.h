// What every program that opens the window sets up first: the style, the icon, the name and
// version; and the program's command line.
#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace vorn::ui {

class TfrmPrincipal;

// The program's name and version, which need no application object yet.
void nameApplication();
void prepareApplication(QApplication& app);

// Answers --help and --version before the window system is reached, so that they work where
// there is no display; the process ends there. Any other command line returns.
void answerWithoutWindow(int& argc, char** argv);

// `vorn [FILE]`: the session file to open after start-up, if any. --help and --version print
// and end the process, as does an option that is not known.
struct CommandLine {
    QString file;  // absolute; "" for none
};
CommandLine readCommandLine(const QStringList& arguments);

// Opens the window as at start, then the command line's file; a file that is no good session
// shows its error box over the fresh window.
void startWindow(TfrmPrincipal& window, const CommandLine& command);

}  // namespace vorn::ui
