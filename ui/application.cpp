/*
 * Prepares the process for the main window and takes a session file from its command line. The
 * order of calls is answerWithoutWindow while no application object exists, prepareApplication on
 * the QApplication, readCommandLine, and startWindow with its result. The early text answers and
 * the normal start share one parser, so both know the same options.
 */
#include "application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QStyleFactory>
#include <cstdlib>

#include "file_commands.h"
#include "uPrincipal.h"
#include "version.h"

namespace vorn::ui {

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(vorn::buildVersion()));
}

void answerWithoutWindow(int& argc, char** argv) {
    const QStringList textOnly{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--help-all"),
                               QStringLiteral("-v"), QStringLiteral("--version")};
    for (int i = 1; i < argc; ++i) {
        if (!textOnly.contains(QString::fromLocal8Bit(argv[i]))) continue;
        nameApplication();
        // Needs no display. If the parser takes the word as a file name, as after "--", the next
        // call returns, `core` is destroyed with this pass and the search goes on.
        const QCoreApplication core(argc, argv);
        readCommandLine(QCoreApplication::arguments());  // prints, and ends the process
    }
}

void prepareApplication(QApplication& app) {
    // One style everywhere, so that the pixel layout looks the same on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorn.VORN"));
    app.setWindowIcon(QIcon(QStringLiteral(":/vorn/org.vorn.VORN.svg")));
}

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulador VORN do índice de qualidade do uso da água."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("Sessão (.vorn) a abrir após a partida."),
                                 QStringLiteral("[arquivo]"));
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    // showHelp ends the process, so at most one name is left below.
    if (files.size() > 1) parser.showHelp(EXIT_FAILURE);  // one file at most
    // Resolved against the current directory: "a.vorn" given in /tmp becomes /tmp/a.vorn. No file
    // stays an empty string, which startWindow tests for.
    return {files.isEmpty() ? QString() : QFileInfo(files.front()).absoluteFilePath()};
}

void startWindow(TfrmPrincipal& window, const CommandLine& command) {
    window.open();
    if (!command.file.isEmpty()) window.files().openFile(command.file);
}

}  // namespace vorn::ui
