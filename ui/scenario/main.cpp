// vorn-window-scenario: reads the scenario scripts of vorn-scenario, with its options, and prints
// the same lines, but acts on the real window (offscreen unless a platform is given): every command
// is the user's input to a widget, and what a widget shows is read from the widget.
//
//   vorn-window-scenario [--decimal-separator C] [--version X.Y.Z] [--history FILE] < script
#include <QApplication>
#include <QTemporaryDir>
#include <iostream>

#include "application.h"
#include "recent_files.h"
#include "window_driver.h"

namespace {

constexpr int kWindowFailure = 3;  // the window lacks what the script needs (a widget of a control)

// The platform's notices about what it cannot do for a window carry nothing about the program.
void platformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vorn::scenario;
    const auto options = parseOptions(argc, argv, "vorn-window-scenario");
    if (!options) return kScriptFailure;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(platformNotices);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    vorn::ui::prepareApplication(app);
    const QTemporaryDir settings;
    vorn::ui::RecentFiles::keepIn(settings.path());
    try {
        vorn::ui::WindowDriver driver(*options);
        return runScript(std::cin, driver, std::cout, std::cerr);
    } catch (const std::logic_error& fault) {
        std::cout.flush();
        std::cerr << "vorn-window-scenario: " << fault.what() << '\n';
        return kWindowFailure;
    }
}
