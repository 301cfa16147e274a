// Unsaved changes in the window: the status bar and the caption that show them, and the question
// that guards them on every action that would replace or end the session.
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "file_commands.h"
#include "value_editor_widget.h"
#include "modal_answers.h"
#include "recent_files.h"
#include "session_file.h"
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

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A drop of these links on the window (on `target`, its content by default), as a file manager
// delivers it, with the links as text too.
void drop(TfrmPrincipal& window, const QList<QUrl>& urls, QWidget* on = nullptr) {
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.isEmpty() ? QString() : urls.front().toString());
    QWidget& target = on ? *on : *window.centralWidget();
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &dropped);
    QCoreApplication::processEvents();  // the drop is acted on once the drag has ended
}

// The actions that ask before they replace or end the session, as the user gives them.
struct Trigger {
    const char* name;
    std::function<void(TfrmPrincipal&, const QString& other)> give;
    bool ends;  // the window closes; otherwise the session `other` (or a fresh one) replaces it
    bool fresh;  // a fresh session replaces it
};

QAction& entry(TfrmPrincipal& window, const char* name) { return *window.findChild<QAction*>(name); }

// "Abrir…" goes on to its dialog, where the other session is chosen.
void openThroughDialog(TfrmPrincipal& window, const QString& other) {
    entry(window, "Abrir1").trigger();
    if (auto* dialog = window.findChild<QFileDialog*>("fileDialog"); dialog && dialog->isVisible()) {
        dialog->selectFile(other);
        static_cast<QDialog*>(dialog)->accept();
    }
}

const Trigger kTriggers[] = {
    {"Novo", [](TfrmPrincipal& w, const QString&) { entry(w, "Novo1").trigger(); }, false, true},
    {"Abrir", openThroughDialog, false, false},
    {"Abrir recente",
     [](TfrmPrincipal& w, const QString& other) {
         for (QAction* a : w.files().recentMenu().actions())
             if (a->text().endsWith(QFileInfo(other).fileName())) a->trigger();
     },
     false, false},
    {"arquivo solto", [](TfrmPrincipal& w, const QString& other) { drop(w, {QUrl::fromLocalFile(other)}); }, false, false},
    {"Sair", [](TfrmPrincipal& w, const QString&) { entry(w, "Sair1").trigger(); }, true, false},
    {"Ctrl+Q", [](TfrmPrincipal& w, const QString&) { QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+Q"))); },
     true, false},
    {"botão fechar", [](TfrmPrincipal& w, const QString&) { w.close(); }, true, false},
};

// Each trigger with each answer, on a window of its own: the session is modified, with or without
// a file of its own, and `other` is a saved session that the recent list holds.
class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        other_ = folder_.filePath("outra.vorn");
        own_ = folder_.filePath("propria.vorn");
    }

    // A shown window whose session differs from its file (`own_`, when it has one).
    std::unique_ptr<TfrmPrincipal> modifiedWindow(bool withFile) {
        auto window = std::make_unique<TfrmPrincipal>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(window->files().saveTo(other_));  // an unmodified session: nothing asked
        window->files().newSession();
        QFile::remove(own_);
        if (withFile) {
            EXPECT_TRUE(window->files().saveTo(own_));
        }
        saved_ = contentsOf(own_);
        auto& enabled = *window->findChild<QWidget*>("chkQ_QH_E");
        QTest::mouseClick(window->findChild<QWidget*>("lblMnuEntrada"), Qt::LeftButton);
        QTest::mouseClick(&enabled, Qt::LeftButton);
        EXPECT_TRUE(window->modified());
        return window;
    }

    // Whether the action went on: the window closed, or another session in its place.
    static bool wentOn(TfrmPrincipal& window, const Trigger& trigger, const vorn::MainForm* before) {
        if (trigger.ends) return !window.isVisible();
        return &window.form() != before && !window.modified();
    }

    QTemporaryDir folder_;
    QString other_, own_;
    QByteArray saved_;
};

TEST_F(UnsavedChanges, DroppedSessionOpensAndAnythingElseIsRefused) {
    ASSERT_TRUE(window().files().saveTo(file("caso.vorn")));
    QFile other(file("foto.png"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    window().files().newSession();
    struct Refused {
        QList<QUrl> urls;
        QString message;
    };
    const Refused refused[] = {
        {{QUrl::fromLocalFile(file("foto.png"))}, "“" + file("foto.png") + "” não é um arquivo de sessão do VORN (.vorn)."},
        {{QUrl::fromLocalFile(file("caso.vorn")), QUrl::fromLocalFile(file("foto.png"))},
         "Solte um arquivo de sessão (.vorn) de cada vez."},
        {{QUrl("https://example.org/caso.vorn")}, "“https://example.org/caso.vorn” não é um arquivo de sessão do VORN (.vorn)."},
    };
    // Dropped on a value editor too: the editor takes no text from the drop.
    QLineEdit& editor = *widget<ValueEditorWidget>("edtVd").lineEdit();
    const QString before = editor.text();
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.message.toStdString());
        drop(window(), r.urls, &editor);
        EXPECT_EQ(editor.text(), before);
        QMessageBox* box = window().actions().openErrorBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), r.message);
        box->close();
        EXPECT_EQ(window().files().sessionPath(), "");
    }
    drop(window(), {QUrl::fromLocalFile(file("caso.vorn"))}, &editor);
    EXPECT_EQ(window().actions().openErrorBox(), nullptr);
    EXPECT_EQ(window().files().sessionPath(), file("caso.vorn"));
}

TEST_F(Guard, EachTriggerWithEachAnswer) {
    using Answers = std::deque<ModalAnswers::Answer>;
    using B = ModalAnswers::Button;
    using F = ModalAnswers::File;
    struct Case {
        const char* name;
        bool withFile;
        std::function<Answers(const QString& chosen)> answers;
        bool goesOn;
        bool written;  // the session's own file, or the one chosen, holds the modified session
    };
    const Case cases[] = {
        {"Cancelar", true, [](const QString&) { return Answers{B{"Cancelar"}}; }, false, false},
        {"Não salvar", true, [](const QString&) { return Answers{B{"Não salvar"}}; }, true, false},
        {"Salvar, com arquivo", true, [](const QString&) { return Answers{B{"Salvar"}}; }, true, true},
        {"Salvar, sem arquivo", false, [](const QString& c) { return Answers{B{"Salvar"}, F{c}}; }, true, true},
        {"Salvar, diálogo cancelado", false, [](const QString&) { return Answers{B{"Salvar"}, F{""}}; }, false, false},
    };
    for (const Trigger& trigger : kTriggers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(trigger.name) + " / " + c.name);
            auto window = modifiedWindow(c.withFile);
            const vorn::MainForm* before = &window->form();
            const QString chosen = folder_.filePath("escolhida.vorn");
            QFile::remove(chosen);
            QSignalSpy discarded(window.get(), &TfrmPrincipal::changesDiscarded);
            const std::string modified = vorn::sessionText(window->form());
            const ModalAnswers answers(c.answers(chosen));
            trigger.give(*window, other_);
            EXPECT_EQ(answers.left(), 0u);
            ASSERT_EQ(answers.questions().size(), 1);
            EXPECT_EQ(answers.questions().front(),
                      QStringLiteral("Salvar as alterações da sessão “%1”?").arg(c.withFile ? "propria.vorn" : "Sessão nova"));
            EXPECT_EQ(wentOn(*window, trigger, before), c.goesOn);
            if (!c.goesOn) {
                EXPECT_EQ(&window->form(), before);
                EXPECT_TRUE(window->modified());
                EXPECT_TRUE(window->isVisible());
            }
            if (c.goesOn && !trigger.ends) {
                EXPECT_EQ(window->files().sessionPath(), trigger.fresh ? QString() : other_);
            }
            // What was there before: the session's own file as it was saved, or no file chosen.
            const QString target = c.withFile ? own_ : chosen;
            EXPECT_TRUE(contentsOf(target).toStdString() == (c.written ? modified : saved_.toStdString()));
            EXPECT_EQ(discarded.count(), std::string(c.name) == "Não salvar" ? 1 : 0);
        }
    }
}

TEST_F(Guard, NothingIsAskedWhileNothingChanged) {
    for (const Trigger& trigger : kTriggers) {
        SCOPED_TRACE(trigger.name);
        auto window = modifiedWindow(true);
        ASSERT_TRUE(window->files().saveTo(own_));
        const vorn::MainForm* before = &window->form();
        const ModalAnswers answers({ModalAnswers::Button{"Cancelar"}});
        trigger.give(*window, other_);
        EXPECT_EQ(answers.left(), 1u);
        EXPECT_TRUE(wentOn(*window, trigger, before));
    }
}

TEST_F(Guard, FailedSaveCancelsTheAction) {
    for (const Trigger& trigger : kTriggers) {
        SCOPED_TRACE(trigger.name);
        auto window = modifiedWindow(true);
        // A folder where the session's file was: no file can be renamed over it.
        ASSERT_TRUE(QFile::remove(own_));
        ASSERT_TRUE(QDir().mkdir(own_));
        const vorn::MainForm* before = &window->form();
        const ModalAnswers answers({ModalAnswers::Button{"Salvar"}});
        trigger.give(*window, other_);
        EXPECT_EQ(answers.left(), 0u);
        EXPECT_FALSE(wentOn(*window, trigger, before));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->modified());
        ASSERT_NE(window->actions().openErrorBox(), nullptr);
        EXPECT_TRUE(window->actions().openErrorBox()->text().contains("propria.vorn"));
        window->actions().openErrorBox()->close();
        ASSERT_TRUE(QDir().rmdir(own_));
    }
}

}  // namespace

}  // namespace vorn::ui::testing
