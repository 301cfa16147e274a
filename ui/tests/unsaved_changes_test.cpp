// Unsaved changes in the window: the status bar and the caption that show them.
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>

#include "file_commands.h"
#include "session_status.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

class UnsavedChanges : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QString statusName() { return widget<QLabel>("lblSessao").text(); }
    bool statusModified() { return !widget<QLabel>("lblModificada").isHidden(); }
    QString title() { return SessionStatus::shownTitle(window()); }
    // Something a session holds, changed as a user changes it.
    void change() {
        openPage("lblMnuEntrada");
        QTest::mouseClick(&widget<QWidget>("chkQ_QH_E"), Qt::LeftButton);
    }

    QTemporaryDir folder_;
};

TEST_F(UnsavedChanges, StatusBarAndCaptionFollowTheSession) {
    const QString caption = QString::fromStdString(form().frmPrincipal().caption());
    QSignalSpy told(&window(), &TfrmPrincipal::modifiedChanged);
    EXPECT_EQ(statusName(), "Sessão nova");
    EXPECT_FALSE(statusModified());
    EXPECT_EQ(title(), caption);
    EXPECT_EQ(widget<QLabel>("lblModificada").text(), "modificada");

    change();
    EXPECT_TRUE(window().modified());
    EXPECT_TRUE(statusModified());
    EXPECT_EQ(title(), caption);  // a session with no file keeps the caption as it is
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.takeFirst().front().toBool(), true);

    ASSERT_TRUE(window().files().saveTo(file("caso.vorn")));
    EXPECT_EQ(statusName(), "caso.vorn");
    EXPECT_FALSE(statusModified());
    EXPECT_EQ(title(), caption + " — caso.vorn");
    EXPECT_EQ(window().windowFilePath(), file("caso.vorn"));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.takeFirst().front().toBool(), false);

    change();
    EXPECT_TRUE(statusModified());
    EXPECT_EQ(title(), caption + " — caso.vorn*");

    window().files().newSession();
    EXPECT_EQ(statusName(), "Sessão nova");
    EXPECT_FALSE(statusModified());
    EXPECT_EQ(title(), caption);
    EXPECT_FALSE(window().modified());

    ASSERT_TRUE(window().files().openFile(file("caso.vorn")));
    EXPECT_EQ(statusName(), "caso.vorn");
    EXPECT_FALSE(statusModified());
}

}  // namespace

}  // namespace vorn::ui::testing
