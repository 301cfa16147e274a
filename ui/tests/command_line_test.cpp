// The program's command line, run as a user runs it: with an empty environment (no display), so
// that every answer must come before the display is reached.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "version.h"

namespace {

// Both the help and every refusal of the command line contain this text, so a change in the
// program's usage is made here once.
const char* const kUsage =
    "Uso: vorn [opções] [arquivo]\n"
    "     vorn --batch TABELA.csv --output RESULTADOS.csv [--jobs N]\n";

// The conversion to std::string is needed for the +, as two character pointers cannot be added.
const std::string kHelp = std::string(kUsage) +
    "Simulador VORN do índice de qualidade do uso da água.\n"
    "\n"
    "Opções:\n"
    "  -h, --help               Mostra esta ajuda e termina.\n"
    "  -v, --version            Mostra a versão e termina.\n"
    "  --batch TABELA.csv       Calcula as linhas da tabela de medições, sem janela.\n"
    "  --output RESULTADOS.csv  O arquivo em que --batch grava os resultados.\n"
    "  --jobs N                 Quantos núcleos o --batch usa (todos, sem esta opção).\n"
    "  -platform NOME           Plataforma do Qt: xcb, wayland ou offscreen.\n"
    "  -display TELA            A tela do X em que a janela abre (plataforma xcb).\n"
    "\n"
    "Argumento:\n"
    "  arquivo                  Sessão (.vorn) a abrir após a partida.\n";

const char* const kNoDisplay =
    "vorn: não há tela em que abrir a janela (defina DISPLAY ou WAYLAND_DISPLAY, ou use xvfb-run)\n";

// Builds the whole error output for a command line that is refused: the reason, the usage and a
// pointer to the help. Failures that come later, such as a missing table or display, print their
// one line without the usage and so are not built with it.
std::string refused(const std::string& reason) {
    return "vorn: " + reason + "\n" + kUsage + "Use “vorn --help” para ver as opções.\n";
}

// Both outputs are compared whole, so an empty string means that the stream must stay silent.
struct Case {
    QStringList arguments;
    int exitCode;
    std::string out, err;
};

TEST(CommandLine, IsAnsweredBeforeTheDisplayIsReached) {
    const std::string version = "vorn " + vorn::buildVersion() + "\n";
    // The exit code is 0 for an answer, 2 for a refused command line or a failed batch, and 1 when
    // there is no display. The rows also fix what wins: --help over --version, but an unknown
    // option over --help. After “--” a name with a leading dash is a file, so “-a.vorn” and
    // “b.vorn” count as two.
    const Case cases[] = {
        {{"--help"}, 0, kHelp, ""},
        {{"-h", "sessao.vorn"}, 0, kHelp, ""},
        {{"--version"}, 0, version, ""},
        {{"-v"}, 0, version, ""},
        {{"--help", "--version"}, 0, kHelp, ""},
        {{"--xyz"}, 2, "", refused("opção desconhecida: --xyz")},
        {{"--xyz", "--help"}, 2, "", refused("opção desconhecida: --xyz")},
        {{"-style", "fusion"}, 2, "", refused("opção desconhecida: -style")},
        {{"--help=sim"}, 2, "", refused("a opção --help não leva valor")},
        {{"-display"}, 2, "", refused("a opção -display precisa de um valor (TELA)")},
        {{"a.vorn", "b.vorn"}, 2, "", refused("só um arquivo pode ser aberto; foram dados 2")},
        {{"--", "-a.vorn", "b.vorn"}, 2, "", refused("só um arquivo pode ser aberto; foram dados 2")},
        {{"--batch", "t.csv"}, 2, "", refused("--batch e --output vão juntos, sem arquivo de sessão")},
        {{"--output", "r.csv"}, 2, "", refused("--batch e --output vão juntos, sem arquivo de sessão")},
        {{"--batch", "t.csv", "--output", "r.csv", "s.vorn"}, 2, "",
         refused("--batch e --output vão juntos, sem arquivo de sessão")},
        {{"--batch", "t.csv", "--output", "r.csv", "--output", "s.csv"}, 2, "",
         refused("a opção --output foi dada mais de uma vez")},
        {{"--batch=t.csv", "--output=r.csv", "--batch", "u.csv"}, 2, "", refused("a opção --batch foi dada mais de uma vez")},
        {{"--batch", "t.csv", "--output="}, 2, "",
         refused("a opção --output precisa de um valor (RESULTADOS.csv), não vazio")},
        {{"--batch", "t.csv", "--output", ""}, 2, "",
         refused("a opção --output precisa de um valor (RESULTADOS.csv), não vazio")},
        // The batch needs no display either.
        {{"--output=r.csv", "--batch", "/nada/tabela.csv"}, 2, "",
         "vorn: Não foi possível abrir “tabela.csv”: o arquivo ou a pasta não existe.\n"},
        {{"--batch", "t.csv", "--output", "r.csv", "--jobs", "0"}, 2, "",
         refused("--jobs precisa de um número inteiro de 1 a 1024")},
        {{"--batch", "t.csv", "--output", "r.csv", "--jobs=dois"}, 2, "",
         refused("--jobs precisa de um número inteiro de 1 a 1024")},
        {{"--jobs", "2", "sessao.vorn"}, 2, "", refused("--jobs vale só com --batch")},
        {{"--jobs=2", "--output=r.csv", "--batch", "/nada/tabela.csv"}, 2, "",
         "vorn: Não foi possível abrir “tabela.csv”: o arquivo ou a pasta não existe.\n"},
        // Past the command line, the display: there is none, or none at the address given.
        {{}, 1, "", kNoDisplay},
        {{"sessao.vorn"}, 1, "", kNoDisplay},
        {{"-display", ":9471"}, 1, "", kNoDisplay},
        {{"-platform=xcb", "--", "-sessao.vorn"}, 1, "", kNoDisplay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess vorn;
        // A default-constructed environment is empty, not inherited, so a DISPLAY or
        // WAYLAND_DISPLAY of the session running the tests does not reach the program.
        vorn.setProcessEnvironment(QProcessEnvironment());
        vorn.start(QStringLiteral(VORN_PROGRAM), c.arguments);
        // The limit is in milliseconds, one minute. The exit code and the outputs mean something
        // only once the program has ended, so a timeout stops the test.
        ASSERT_TRUE(vorn.waitForFinished(60000));
        EXPECT_EQ(vorn.exitStatus(), QProcess::NormalExit);  // not Qt's abort
        EXPECT_EQ(vorn.exitCode(), c.exitCode);
        EXPECT_EQ(vorn.readAllStandardOutput().toStdString(), c.out);
        EXPECT_EQ(vorn.readAllStandardError().toStdString(), c.err);
    }
}

// Ctrl+C during a batch ends the program by the signal, as it ends any program, after it has said
// that the results file stays as it was; and so it does, without a temporary file beside it.
TEST(CommandLine, InterruptedBatchLeavesTheResultsAsTheyWere) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const QString folder = QDir::temp().filePath(QStringLiteral("vorn-interrupt-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    const QString table = folder + QStringLiteral("/tabela.csv"), results = folder + QStringLiteral("/resultados.csv");
    {
        // The files live in this block so that they are flushed and closed before the program
        // opens them.
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The two escapes are the UTF-8 bytes of “Á”. The second ends at the “g”, which is not a
        // hexadecimal digit.
        file.write("Ve;PH da \xc3\x81gua (Entrada)\n");
        // Two million rows keep the batch at work well after its first progress line, at 100000,
        // so that the signal finds it running.
        for (int r = 0; r < 2000000; ++r) file.write("20;7\n");
        QFile previous(results);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
    }
    QProcess vorn;
    vorn.setProcessEnvironment(QProcessEnvironment());
    vorn.start(QStringLiteral(VORN_PROGRAM), {QStringLiteral("--batch"), table, QStringLiteral("--output"), results,
                                              QStringLiteral("--jobs"), QStringLiteral("2")});
    // waitForReadyRead() watches only the current read channel, which is standard output by
    // default, while the progress goes to standard error.
    vorn.setReadChannel(QProcess::StandardError);
    // The text may come in pieces, so it is gathered until a whole progress line is there. The
    // wait also gives up when the program ends or is silent for a minute.
    QByteArray said;
    while (!said.contains("linhas calculadas\n") && vorn.waitForReadyRead(60000)) said += vorn.readAllStandardError();
    // Checked before the signal is sent: the batch must have started calculating, or the
    // interruption would prove nothing.
    ASSERT_TRUE(said.contains("vorn: 100000 linhas calculadas\n")) << said.toStdString();
    ::kill(static_cast<pid_t>(vorn.processId()), SIGINT);
    ASSERT_TRUE(vorn.waitForFinished(60000));
    // Adds what was written after the loop stopped reading, the farewell line among it.
    said += vorn.readAllStandardError();
    // QProcess reports death by a signal as CrashExit; a program that caught SIGINT and then
    // returned an exit code would give NormalExit.
    EXPECT_EQ(vorn.exitStatus(), QProcess::CrashExit);  // ended by the signal
    EXPECT_TRUE(said.endsWith("vorn: interrompido; “resultados.csv” ficou como estava.\n")) << said.toStdString();
    QFile previous(results);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "previous");
    // QDir::Hidden makes a temporary file with a leading dot show up too. QDir sorts by name by
    // default, so the results come before the table.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("resultados.csv"), QStringLiteral("tabela.csv")}));
    QDir(folder).removeRecursively();
}

// A workbook that the disk cannot take (a file size limit, as a full disk) is the program's one
// line, in Portuguese: none of the spreadsheet library's own.
TEST(CommandLine, ABatchThatCannotWriteItsWorkbookSaysSoOnce) {
    // The folder is removed by its destructor, also when an ASSERT leaves the test early.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string table = folder.filePath(QStringLiteral("t.csv")).toStdString();
    std::ofstream out(table);
    out << "Ve\n";
    // Enough rows for the workbook to outgrow the limit set below. The table itself is written by
    // the test, outside that limit.
    for (int r = 0; r < 3000; ++r) out << "20\n";
    // Flushes the table before the program reads it.
    out.close();
    QProcess vorn;
    vorn.setProcessEnvironment(QProcessEnvironment());
    vorn.setWorkingDirectory(folder.path());
    // Going over the limit normally kills a process with SIGXFSZ. The shell ignores that signal,
    // and an ignored signal stays ignored across exec, so the write fails with an error that the
    // program can report. “$0” is the argument after the script, the program's path, and exec puts
    // the program in the shell's place, so the exit code and the error output are its own.
    vorn.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 4; exec \"$0\" --batch t.csv --output r.xlsx"),
                QStringLiteral(VORN_PROGRAM)});
    ASSERT_TRUE(vorn.waitForFinished(60000));
    EXPECT_EQ(vorn.exitCode(), 2);
    // The whole of standard error is compared, so one extra line from anywhere fails the test.
    EXPECT_EQ(vorn.readAllStandardError().toStdString(),
              "vorn: Não foi possível gravar “r.xlsx”: o arquivo ficaria grande demais.\n");
}

}  // namespace
