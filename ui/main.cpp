// The program's entry: the application, the command line, the one window, the message loop.
#include <QApplication>
#include <iostream>

#include "application.h"
#include "batch_command.h"
#include "uPrincipal.h"

int main(int argc, char** argv) {
    if (const auto status = vorn::batchFromCommandLine(argc, argv, std::cerr)) return *status;
    vorn::ui::answerWithoutWindow(argc, argv);
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    const vorn::ui::CommandLine command = vorn::ui::readCommandLine(QApplication::arguments());
    vorn::ui::TfrmPrincipal frmPrincipal;
    vorn::ui::startWindow(frmPrincipal, command);
    return QApplication::exec();
}
