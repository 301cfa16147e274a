// Work that cannot be kept against a crash is said in the status bar, and the notice goes once
// the work is kept again.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "crash_recovery.h"
#include "window_fixture.h"

namespace vorn::ui::testing {
namespace {

class RecoveryNoticeTest : public WindowTest {
protected:
    QLabel& notice() { return widget<QLabel>(QStringLiteral("lblRecuperacao")); }
    void addPeriod() {
        QTest::mouseClick(&widget<QWidget>(QStringLiteral("btnAdicionaIntervalo")), Qt::LeftButton);
        QCoreApplication::processEvents();  // the write that follows a change of the periods
    }

    QTemporaryDir data;
};

TEST_F(RecoveryNoticeTest, AFolderThatCannotHoldTheFileIsSaid) {
    const QString file = data.filePath(QStringLiteral("arquivo"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString folder = file + QStringLiteral("/recuperacao");
    CrashRecovery recovery(window(), folder);
    EXPECT_TRUE(notice().isVisible());
    EXPECT_TRUE(notice().text().startsWith(QStringLiteral("A recuperação de sessões não pôde começar: ")));
}

TEST_F(RecoveryNoticeTest, AFailedWriteIsSaidUntilAWriteSucceeds) {
    const QString folder = data.filePath(QStringLiteral("recuperacao"));
    CrashRecovery recovery(window(), folder);
    EXPECT_FALSE(notice().isVisible());

    ASSERT_TRUE(QDir(folder).removeRecursively());
    addPeriod();
    EXPECT_TRUE(notice().isVisible());
    EXPECT_TRUE(notice().text().startsWith(QStringLiteral("Cópia de recuperação: Não foi possível gravar “")));
    EXPECT_TRUE(notice().text().endsWith(QStringLiteral("”: o arquivo ou a pasta não existe.")));

    ASSERT_TRUE(QDir().mkpath(folder));
    addPeriod();
    EXPECT_FALSE(notice().isVisible());
    EXPECT_TRUE(QFile::exists(recovery.file()));
}

}  // namespace
}  // namespace vorn::ui::testing
