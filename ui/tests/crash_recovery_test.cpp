// Crash recovery as the user meets it: a window killed in the middle of its work, and the next
// start, which offers the work back; a window that runs is never robbed of its file. Each window is
// a process of its own (the program as it starts), with a private data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <QDateTime>
#include <csignal>

#include "crash_recovery.h"
#include "file_commands.h"
#include "session_file.h"
#include "uPrincipal.h"

namespace vorn::ui::testing {
namespace {

class CrashRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("run")));
        QFile::setPermissions(data.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), data.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    }

    // A window at work: started, edited, its recovery file written; it runs until it is killed.
    void startWorking(QProcess& window, const QString& sessionFile = {}) {
        window.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral("edita")};
        if (!sessionFile.isEmpty()) arguments << sessionFile;
        window.start(QStringLiteral(VORN_RECOVERY_PROBE), arguments);
        ASSERT_TRUE(window.waitForStarted());
        while (!window.canReadLine()) ASSERT_TRUE(window.waitForReadyRead(60000)) << window.readAllStandardError().toStdString();
        EXPECT_EQ(window.readLine().toStdString(), "gravado " + workedState(sessionFile));
    }
    QString folder() const { return data.filePath(QStringLiteral("vorn/recuperacao")); }
    static unsigned modeOf(const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    std::string workedState(const QString& file = {}) const {
        return "Vd=2000 períodos=1 modificada=sim arquivo=" + file.toStdString() + "\n";
    }
    // A killed window's work, and a copy of it as another killed window's, written a minute before.
    void twoLeftOvers() {
        QProcess working;
        startWorking(working);
        kill(working);
        const QStringList files = recoveryFiles();
        for (const QString& name : files) {
            QString copy = name;
            copy.replace(QStringLiteral("sessao-"), QStringLiteral("sessao-0"));
            ASSERT_TRUE(QFile::copy(folder() + u'/' + name, folder() + u'/' + copy));
        }
        for (const QString& name : recoveryFiles())
            if (name.startsWith(QStringLiteral("sessao-0")) && name.endsWith(QStringLiteral(".vorn"))) {
                QFile file(folder() + u'/' + name);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
            }
    }
    static void kill(QProcess& window) {
        ::kill(static_cast<pid_t>(window.processId()), SIGKILL);
        ASSERT_TRUE(window.waitForFinished());
        EXPECT_EQ(window.exitStatus(), QProcess::CrashExit);
    }
    // A start that answers every recovery question: what it printed, having ended as it should.
    std::string startAnswering(const char* answer) {
        QProcess window;
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(VORN_RECOVERY_PROBE), {QString::fromLatin1(answer)});
        EXPECT_TRUE(window.waitForFinished(60000));
        EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardError().toStdString();
        return window.readAllStandardOutput().toStdString();
    }
    QStringList recoveryFiles() const {
        return QDir(data.filePath(QStringLiteral("vorn/recuperacao"))).entryList(QDir::Files | QDir::Hidden);
    }
    // The question for the one session file there is, with the time it was written.
    std::string question() const {
        const QStringList sessions =
            QDir(data.filePath(QStringLiteral("vorn/recuperacao"))).entryList({QStringLiteral("*.vorn")}, QDir::Files);
        if (sessions.size() != 1) return "no single session among " + recoveryFiles().join(u' ').toStdString();
        const QDateTime written =
            QFileInfo(data.filePath(QStringLiteral("vorn/recuperacao/") + sessions.front())).lastModified().toUTC();
        return "pergunta: Recuperar a sessão não salva de " + written.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString() + "?\n";
    }

    const std::string kFreshState = "Vd=1000.00 períodos=0 modificada=não arquivo=\n";
    QTemporaryDir data;
    QProcessEnvironment environment;
};

TEST_F(CrashRecoveryTest, AKilledWindowsWorkIsOfferedAtTheNextStartAndRestoredAsItWas) {
    QProcess working;
    startWorking(working);
    // A second window started meanwhile leaves the running window's file alone.
    EXPECT_EQ(startAnswering("sim"), kFreshState);
    // Its session, its origin and its lock, the user's alone in a folder of the user's alone.
    EXPECT_EQ(recoveryFiles().size(), 3) << recoveryFiles().join(u' ').toStdString();
    EXPECT_EQ(modeOf(folder()), 0700u);
    for (const QString& name : recoveryFiles()) EXPECT_EQ(modeOf(folder() + u'/' + name), 0600u) << name.toStdString();

    kill(working);
    const std::string asked = question();
    EXPECT_EQ(startAnswering("sim"), asked + workedState());  // modified, without a file name
    EXPECT_EQ(recoveryFiles(), QStringList{});  // that start ended as it should: nothing is left
    EXPECT_EQ(startAnswering("sim"), kFreshState);
}

TEST_F(CrashRecoveryTest, AWorkDeclinedIsGone) {
    QProcess working;
    startWorking(working);
    kill(working);
    const std::string asked = question();
    EXPECT_EQ(startAnswering("nao"), asked + kFreshState);
    EXPECT_EQ(recoveryFiles(), QStringList{});
}

// Saved, the session's work is safe: its recovery file goes at once, before any event is handled.
TEST(CrashRecoveryFile, IsGoneAtOnceAfterASave) {
    QTemporaryDir data;
    TfrmPrincipal window;
    CrashRecovery recovery(window, data.filePath(QStringLiteral("recuperacao")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("btnAdicionaIntervalo")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(recovery.file()); }));
    ASSERT_TRUE(window.files().saveTo(data.filePath(QStringLiteral("caso.vorn"))));
    EXPECT_FALSE(QFile::exists(recovery.file()));
}

// A session restored after a crash saves to the file it belonged to.
TEST_F(CrashRecoveryTest, ARestoredSessionRemembersItsFile) {
    const QString own = data.filePath(QStringLiteral("caso.vorn"));
    vorn::MainForm saved('.', "");
    saved.form.FormShow();
    vorn::saveSession(saved, QFile::encodeName(own).toStdString());
    QProcess working;
    startWorking(working, own);
    kill(working);
    const std::string asked = question();
    EXPECT_EQ(startAnswering("sim"), asked + workedState(own));
}

// A left-over session that does not open is kept, and the message says where.
TEST_F(CrashRecoveryTest, ASessionThatDoesNotOpenIsKept) {
    QProcess working;
    startWorking(working);
    kill(working);
    QString session;
    for (const QString& name : recoveryFiles())
        if (name.endsWith(QStringLiteral(".vorn"))) session = folder() + u'/' + name;
    QFile spoilt(session);
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    spoilt.write("{");
    spoilt.close();
    const std::string asked = question();
    const QString name = QFileInfo(session).fileName();
    EXPECT_EQ(startAnswering("sim"),
              asked + "erro: Não foi possível abrir “" + name.toStdString() +
                  "”: o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (linha 1, coluna 2). "
                  "A sessão não salva continua em “" + session.toStdString() + "”.\n" + kFreshState);
    EXPECT_TRUE(QFile::exists(session));
}

// Several left-over sessions are one question, newest first with their periods.
TEST_F(CrashRecoveryTest, SeveralLeftOversAreOneQuestion) {
    twoLeftOvers();
    ASSERT_EQ(recoveryFiles().size(), 6);
    QStringList times;
    for (const QString& name : QDir(folder()).entryList({QStringLiteral("*.vorn")}, QDir::Files, QDir::Time))
        times << QFileInfo(folder() + u'/' + name).lastModified().toUTC().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const std::string asked = "pergunta: Há 2 sessões não salvas:\n" + times[0].toStdString() + ", 1 período\n" +
                              times[1].toStdString() + ", 1 período\nRecuperar abre a mais recente; as outras ficam para a próxima vez.\n";
    EXPECT_EQ(startAnswering("depois"), asked + kFreshState);
    EXPECT_EQ(recoveryFiles().size(), 6);  // all kept for the next start
    EXPECT_EQ(startAnswering("sim"), asked + workedState());
    EXPECT_EQ(recoveryFiles().size(), 3);  // the older one waits
    EXPECT_EQ(startAnswering("nao"), question() + kFreshState);
    EXPECT_EQ(recoveryFiles(), QStringList{});

    twoLeftOvers();
    EXPECT_EQ(startAnswering("nao"), asked + kFreshState);
    EXPECT_EQ(recoveryFiles(), QStringList{});
}

// A data folder that cannot hold the recovery files: the status bar says so, and the window works.
TEST_F(CrashRecoveryTest, RecoveryThatCannotStartSaysSo) {
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("vorn")));
    QFile blocking(folder());  // a file where the folder would be
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    EXPECT_EQ(startAnswering("sim"), "barra: A recuperação de sessões não pôde começar: não é possível gravar na pasta “" +
                                         folder().toStdString() + "” (o caminho passa por algo que não é uma pasta).\n" +
                                         kFreshState);
}

}  // namespace
}  // namespace vorn::ui::testing
