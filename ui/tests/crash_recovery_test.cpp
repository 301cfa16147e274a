// Crash recovery as the user meets it: a window killed in the middle of its work, and the next
// start, which offers the work back; a window that runs is never robbed of its file. Each window is
// a process of its own (the program as it starts), with a private data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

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
    void startWorking(QProcess& window) {
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(VORN_RECOVERY_PROBE), {QStringLiteral("edita")});
        ASSERT_TRUE(window.waitForStarted());
        while (!window.canReadLine()) ASSERT_TRUE(window.waitForReadyRead(60000)) << window.readAllStandardError().toStdString();
        EXPECT_EQ(window.readLine().toStdString(), "gravado " + kWorkedState);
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

    const std::string kWorkedState = "Vd=2000 períodos=1 modificada=sim arquivo=\n";
    const std::string kFreshState = "Vd=1000.00 períodos=0 modificada=não arquivo=\n";
    QTemporaryDir data;
    QProcessEnvironment environment;
};

TEST_F(CrashRecoveryTest, AKilledWindowsWorkIsOfferedAtTheNextStartAndRestoredAsItWas) {
    QProcess working;
    startWorking(working);
    // A second window started meanwhile leaves the running window's file alone.
    EXPECT_EQ(startAnswering("sim"), kFreshState);
    EXPECT_EQ(recoveryFiles().size(), 2) << recoveryFiles().join(u' ').toStdString();  // its session and lock

    kill(working);
    const std::string asked = question();
    EXPECT_EQ(startAnswering("sim"), asked + kWorkedState);  // modified, without a file name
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

}  // namespace
}  // namespace vorn::ui::testing
