/*
 * Brings up the application object and starts the window. openApplication comes first, with a
 * QtArguments that has to outlive its result, since QApplication keeps referring to argc and argv;
 * prepareApplication then works on that object, and startWindow comes last. While the display
 * opens, a temporary handler collects Qt's messages in a list, which openApplication replays and
 * empties.
 */
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>

#include "focus_mark_style.h"
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "command_line.h"
#include "crash_recovery.h"
#include "file_commands.h"
#include "uPrincipal.h"
#include "version.h"

namespace vorn::ui {

namespace {

// Qt's own texts (the file dialogs, the standard buttons, an editor's menu) in the language of the
// interface, whatever the user's locale.
void translateQt(QApplication& app) {
    // installTranslator takes no ownership, so the application is the parent that keeps the
    // translator alive.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("vorn: as traduções do Qt (qtbase_pt_BR.qm) não foram encontradas");
}

// Holds copies of the bytes, because the pointers in a message context are good only during the
// handler's call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function, text;
    int line;
};
std::vector<HeldMessage> heldMessages;  // while the display opens

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt aborts once a handler returns from a fatal message, so the process has to end before
    // that.
    if (type == QtFatalMsg) {
        std::fputs("vorn: não há tela em que abrir a janela (defina DISPLAY ou WAYLAND_DISPLAY, ou use xvfb-run)\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.push_back({type, context.category, context.file, context.function, text.toUtf8(), context.line});
}

}  // namespace

void prepareApplication(QApplication& app) {
    // One style everywhere, so that the pixel layout looks the same on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new FocusMarkStyle(fusion));
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    // The settings file is ~/.config/vorn/vorn.conf (QSettings' default takes both names).
    QCoreApplication::setOrganizationName(QStringLiteral("vorn"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(vorn::buildVersion()));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorn.VORN"));
    app.setWindowIcon(QIcon(QStringLiteral(":/vorn/org.vorn.VORN.svg")));
    translateQt(app);
}

std::unique_ptr<QApplication> openApplication(QtArguments& arguments) {
    const QtMessageHandler handlerBefore = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(arguments.argc(), arguments.argv());
    // The earlier handler must be back before the replay: with holdMessage still installed,
    // qt_message_output would append to the list being looped over.
    qInstallMessageHandler(handlerBefore);
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
        qt_message_output(m.type, context, QString::fromUtf8(m.text));
    }
    heldMessages.clear();
    return app;
}

QtArguments::QtArguments(const char* program, const CommandLine& command) {
    texts_.emplace_back(program);
    for (const QString& argument : command.qtArguments) texts_.push_back(argument.toLocal8Bit());
    // The pointers lead into the arrays of texts_, which therefore must not change afterwards.
    for (QByteArray& text : texts_) pointers_.push_back(text.data());
    argc_ = static_cast<int>(texts_.size());
    // argv ends with a null pointer that argc does not count: "-platform offscreen" gives argc 3
    // and four pointers.
    pointers_.push_back(nullptr);
}

void startWindow(TfrmPrincipal& window, const CommandLine& command, CrashRecovery* recovery) {
    window.open();
    // With a file given, the left-over sessions are not offered in this run, whether or not it
    // opens.
    if (!command.file.isEmpty())
        window.files().openFile(command.file);
    else if (recovery)
        recovery->offerLeftOvers();
}

}  // namespace vorn::ui
