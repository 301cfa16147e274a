// What every program that opens the window sets up first: the style, the icon, the name and
// version, Qt's own texts in Portuguese; and the opening of the display.
#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

class QApplication;

namespace vorn::ui {

class CrashRecovery;
class TfrmPrincipal;
struct CommandLine;

void prepareApplication(QApplication& app);

// The arguments the application object is made with: the program's name and the options that the
// command line hands on to Qt. Lives as long as the application.
class QtArguments {
public:
    QtArguments(const char* program, const CommandLine& command);
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<QByteArray> texts_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

// Makes the application object, which opens the display. Qt ends a program whose display cannot
// be reached with an abort and a page of advice; this prints one line saying that there is no
// display and ends the process with 1 instead. The messages Qt gives meanwhile are held back, and
// passed on once the display is open.
std::unique_ptr<QApplication> openApplication(QtArguments& arguments);

// Opens the window as at start, then the command line's file; a file that is no good session
// shows its error box over the fresh window. Without a file, the sessions that runs which did not
// end left are offered, when the window keeps its work against a crash.
void startWindow(TfrmPrincipal& window, const CommandLine& command, CrashRecovery* recovery = nullptr);

}  // namespace vorn::ui
