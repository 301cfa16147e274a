// The program as it starts, for the crash-recovery test, which runs it in a process of its own:
//   vorn_recovery_probe edita [ARQUIVO]  opens the session file when given, types Vd 2000, records
//                               a period, prints "gravado" and the state once its recovery file is
//                               written, and runs on until it is killed
//   vorn_recovery_probe sim|nao|depois  answers every recovery question with Sim or Recuperar, Não
//                               or Descartar todas, or Mais tarde, prints each question
//                               ("pergunta: …"), the error box and the status bar's message if
//                               any ("erro: …", "barra: …"), then the state, and ends as it should
// The state line: "Vd=… períodos=N modificada=sim|não arquivo=…".
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

#include "application.h"
#include "command_line.h"
#include "crash_recovery.h"
#include "file_commands.h"
#include "uPrincipal.h"
#include "value_editor_widget.h"

namespace {

void print(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString state(vorn::ui::TfrmPrincipal& window) {
    vorn::MainForm& main = window.form();
    return QStringLiteral("Vd=%1 períodos=%2 modificada=%3 arquivo=%4")
        .arg(QString::fromStdString(main.form.flow(vorn::Flow::Vd).editor.text()))
        .arg(main.periods.periodCount())
        .arg(window.modified() ? QStringLiteral("sim") : QStringLiteral("não"), window.sessionFile());
}

}  // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    vorn::ui::TfrmPrincipal window;
    vorn::ui::CrashRecovery recovery(window, vorn::ui::CrashRecovery::defaultFolder());

    QTimer answering;  // answers each question as soon as it is asked
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("recoveryQuestion")) return;
        print(QStringLiteral("pergunta: ") + box->text());
        const auto wanted = [&](QAbstractButton* button) {
            const auto standard = box->standardButton(button);
            if (mode == QLatin1String("sim")) return standard == QMessageBox::Yes || button->text() == QLatin1String("Recuperar");
            if (mode == QLatin1String("nao")) return standard == QMessageBox::No || button->text() == QLatin1String("Descartar todas");
            return button->text() == QLatin1String("Mais tarde");
        };
        for (QAbstractButton* button : box->buttons())
            if (wanted(button)) return button->click();
    });
    answering.start(0);
    vorn::ui::startWindow(window, vorn::ui::CommandLine{}, &recovery);
    answering.stop();

    if (mode != QLatin1String("edita")) {
        if (QMessageBox* box = window.actions().openErrorBox()) print(QStringLiteral("erro: ") + box->text());
        if (const auto* notice = window.statusBar()->findChild<QLabel*>(QStringLiteral("lblRecuperacao"));
            notice && !notice->isHidden())
            print(QStringLiteral("barra: ") + notice->text());
        print(state(window));
        return 0;
    }
    if (argc > 2) window.files().openFile(QFile::decodeName(argv[2]));
    window.actions().input([&](vorn::UserInput& input) {
        auto boxes = input.type(window.form().form.flow(vorn::Flow::Vd).editor, "2000");
        for (auto& box : input.commitEdit()) boxes.push_back(box);
        for (auto& box : input.click(window.form().form.btnAdicionaIntervalo())) boxes.push_back(box);
        return boxes;
    });
    QTimer written;  // waits for the write that the recorded period asks for
    QObject::connect(&written, &QTimer::timeout, [&] {
        if (!QFile::exists(recovery.file())) return;
        written.stop();
        print(QStringLiteral("gravado ") + state(window));
    });
    written.start(1);
    return QApplication::exec();
}
