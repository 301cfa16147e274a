// "Abrir recente" and the dialogs' folder, kept across runs in the program's settings (a private
// folder for the tests).
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include "file_commands.h"
#include "recent_files.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

class RecentSessions : public WindowTest {
protected:
    void SetUp() override {
        // Cleared before the base class sets up the window, so that no entry or folder kept by an
        // earlier test shows in it.
        QSettings().clear();
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }
    void TearDown() override {
        if (QMessageBox* box = window().actions().openErrorBox()) box->close();
    }

    QString file(int n) const { return folder_.filePath(QStringLiteral("s%1.vorn").arg(n)); }
    // The entries as the menu lists them.
    static QStringList listed(TfrmPrincipal& w) {
        // Hidden actions are left out, so a list shorter than the menu's actions compares equal to
        // the entries a user sees.
        QStringList texts;
        for (QAction* a : w.files().recentMenu().actions())
            if (a->isVisible()) texts << a->text();
        return texts;
    }

    QTemporaryDir folder_;
};

TEST_F(RecentSessions, EightNewestFirstWithTheirNumbersAndKeptForTheNextRun) {
    EXPECT_FALSE(window().files().recentMenu().menuAction()->isEnabled());
    // Nine saves for eight places: s1 drops out and the list runs from s9 down to s2. Opening s4
    // then moves it to the front without a second entry, which gives 4, 9, 8, 7, 6, 5, 3, 2.
    for (int n = 1; n <= 9; ++n) ASSERT_TRUE(window().files().saveTo(file(n)));
    ASSERT_TRUE(window().files().openFile(file(4)));  // opened: to the top again, once
    const QStringList expected{"&1 " + file(4), "&2 " + file(9), "&3 " + file(8), "&4 " + file(7),
                               "&5 " + file(6), "&6 " + file(5), "&7 " + file(3), "&8 " + file(2)};
    EXPECT_EQ(listed(window()), expected);
    EXPECT_TRUE(window().files().recentMenu().menuAction()->isEnabled());

    // A second window in the same process stands for the next run: it shares nothing with the
    // first but the stored settings.
    TfrmPrincipal next;
    EXPECT_EQ(listed(next), expected);
    // An entry opens its session.
    next.files().recentMenu().actions().at(2)->trigger();
    // Index 2 is the third entry, "&3 " with s8; opening it puts it first.
    EXPECT_EQ(next.files().sessionPath(), file(8));
    EXPECT_EQ(listed(next).front(), "&1 " + file(8));
}

TEST_F(RecentSessions, FileThatIsGoneIsRemovedWithAMessage) {
    ASSERT_TRUE(window().files().saveTo(file(1)));
    ASSERT_TRUE(window().files().saveTo(file(2)));
    ASSERT_TRUE(QFile::remove(file(1)));
    // The form's address tells whether the session was replaced: a file that cannot be opened must
    // leave the same form object in place.
    const vorn::MainForm* before = &window().form();
    // s2 was saved last and stands first, so index 1 is the removed s1.
    window().files().recentMenu().actions().at(1)->trigger();
    QMessageBox* box = window().actions().openErrorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "A sessão “" + file(1) + "” não existe mais e foi retirada da lista de sessões recentes.");
    EXPECT_EQ(&window().form(), before);
    EXPECT_EQ(listed(window()), QStringList{"&1 " + file(2)});
    // The entry must go from the stored list as well as from the menu, or the next run would offer
    // it again.
    EXPECT_EQ(RecentFiles::list(), QStringList{file(2)});
}

TEST_F(RecentSessions, AmpersandInAPathIsShownNotTakenForAnAccelerator) {
    const QString odd = folder_.filePath("a&b.vorn");
    ASSERT_TRUE(window().files().saveTo(odd));
    // In a menu text a single & marks the accelerator and && shows one &, so the path's own is
    // doubled while the one before the number stays single.
    EXPECT_EQ(listed(window()), QStringList{"&1 " + folder_.filePath("a&&b.vorn")});
}

TEST_F(RecentSessions, DialogsOpenInTheFolderLastUsedInAnEarlierRun) {
    QDir(folder_.path()).mkdir("sub");
    window().findChild<QAction*>("SalvarComo1")->trigger();
    auto* dialog = window().findChild<QFileDialog*>("fileDialog");
    ASSERT_NE(dialog, nullptr);
    // No x.vorn exists yet, so accept() saves without an overwrite question that would block the
    // test.
    dialog->selectFile(folder_.filePath("sub/x.vorn"));
    static_cast<QDialog*>(dialog)->accept();

    TfrmPrincipal next;
    EXPECT_EQ(next.files().lastFolder(), folder_.filePath("sub"));
    // The folder was set by the session dialog and is read back through the report's, so the
    // dialogs share one last folder.
    next.findChild<QAction*>("ExportarRelatorio1")->trigger();
    auto* nextDialog = next.findChild<QFileDialog*>("fileDialog");
    ASSERT_NE(nextDialog, nullptr);
    EXPECT_EQ(nextDialog->directory().absolutePath(), folder_.filePath("sub"));
    nextDialog->reject();
}

}  // namespace

}  // namespace vorn::ui::testing
