// The program's entry: the command line (answered before the display is opened), the batch, which
// needs no display, or the application with the one window and the message loop.
#include <QApplication>
#include <QFile>
#include <iostream>

#include "application.h"
#include "batch.h"
#include "command_line.h"
#include "crash_recovery.h"
#include "history_place.h"
#include "mqtt_connector.h"
#include "uPrincipal.h"
#include "window_history.h"

int main(int argc, char** argv) {
    const vorn::ui::CommandLine command = vorn::ui::readCommandLine(argc, argv);
    if (!command.batchTable.isEmpty())
        return vorn::runBatchUntilInterrupted(QFile::encodeName(command.batchTable).toStdString(),
                                              QFile::encodeName(command.batchResults).toStdString(), std::cerr,
                                              command.batchJobs);
    vorn::ui::QtArguments qtArguments(argv[0], command);
    const auto app = vorn::ui::openApplication(qtArguments);
    vorn::ui::prepareApplication(*app);
    int status = 0;
    {
        vorn::ui::TfrmPrincipal frmPrincipal;
        vorn::ui::CrashRecovery recovery(frmPrincipal, vorn::ui::CrashRecovery::defaultFolder());
        vorn::ui::WindowHistory history(frmPrincipal, vorn::ui::keptHistoryLocation());
        vorn::ui::startWindow(frmPrincipal, command, &recovery);
        status = QApplication::exec();
    }
    // The window's live sources are closed; their network threads end within a loop's turn.
    vorn::sources::finishMqttThreads(std::chrono::seconds(2));
    return status;
}
