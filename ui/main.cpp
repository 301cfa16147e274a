// The program's entry: the application, the command line, the one window, the message loop.
#include <QApplication>

#include "application.h"
#include "uPrincipal.h"

int main(int argc, char** argv) {
    vorn::ui::answerWithoutWindow(argc, argv);
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    const vorn::ui::CommandLine command = vorn::ui::readCommandLine(QApplication::arguments());
    vorn::ui::TfrmPrincipal frmPrincipal;
    vorn::ui::startWindow(frmPrincipal, command);
    return QApplication::exec();
}
