// The live sources in the window: the state beside a followed control, with its tooltip and its
// description for the screen reader; the editor read-only while it follows; the status bar while
// the capture is paused; and the "Configurar" dialog, reached and named for the keyboard.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "source_dialog.h"
#include "window_fixture.h"

namespace vorn::ui {
namespace {

// The tests give a control a source, switch its following on with the sensor box, and feed
// readings by hand to see what the window shows. SetUp turns the live sources off and puts in a
// manual clock, so ages change only when a test moves the clock. The first test follows one
// control from waiting through a fresh reading to a stale one and back to manual. The second opens
// the source dialog, which needs the live sources on, and gathers its names from inside the modal
// loop.
class LiveSourcesWindowTest : public testing::WindowTest {
protected:
    void SetUp() override {
        testing::WindowTest::SetUp();
        window().setLiveSources(false);  // no network here: readings come from the test
        window().form().sources.setClock(clock);
    }
    vorn::sources::LiveSources& live() { return window().form().sources; }
    // Created with the fixture, before SetUp hands it to the sources; the test keeps its own
    // pointer to move the time later.
    std::shared_ptr<vorn::sources::ManualClock> clock = std::make_shared<vorn::sources::ManualClock>();
};

TEST_F(LiveSourcesWindowTest, AFollowedControlShowsItsStateAndTakesNoEdit) {
    QLabel& state = widget<QLabel>("lblFonte_edtQ_PH_E");
    EXPECT_TRUE(state.isHidden());  // no source
    // The address sets the limit for an old reading to 5 seconds, which the clock step further
    // down reaches exactly.
    live().setSource("edtQ_PH_E", *vorn::sources::parseSource("mqtt://127.0.0.1/ph?stale=5").setting);
    // Slot 1 is the form's side of edtQ_PH_E. The click starts the following, and until a reading
    // arrives the state says it is waiting.
    form().slot(1).sensorBox.click();
    EXPECT_FALSE(state.isHidden());
    EXPECT_EQ(state.text(), QStringLiteral("aguardando"));
    live().arrive("edtQ_PH_E", "8.5");
    // The reading is flushed before the editor and the state are checked.
    live().flush();
    auto& editor = widget<ValueEditorWidget>("edtQ_PH_E");
    // The editor shows two decimals, 8.50, while the tooltip below quotes the reading as it
    // arrived, 8.5.
    EXPECT_EQ(editor.lineEdit()->text(), QStringLiteral("8.50"));
    EXPECT_TRUE(editor.lineEdit()->isReadOnly());
    EXPECT_FALSE(editor.upButton()->isEnabled());
    EXPECT_EQ(state.text(), QStringLiteral("há 0 s"));
    EXPECT_EQ(state.toolTip(), QStringLiteral("seguindo; conectado; última leitura 8.5 há 0 s"));
    EXPECT_EQ(state.accessibleDescription(), state.toolTip());
    EXPECT_EQ(state.accessibleName(), QStringLiteral("PH da Água, Entrada: fonte"));

    // Typing into the read-only editor must leave the followed value, checked in the form and not
    // only on screen.
    typeInto("edtQ_PH_E", "3");
    EXPECT_EQ(form().slot(1).editor.text(), "8.50");

    // Five seconds against stale=5: a reading is already stale when its age equals the limit.
    clock->advance(std::chrono::seconds(5));
    live().refresh();
    EXPECT_EQ(state.text(), QStringLiteral("parada"));
    EXPECT_EQ(widget<QLabel>("stbFontes").text(),
              QStringLiteral("Coleta automática em pausa: sem leitura recente de PH da Água, Entrada."));

    // The second click ends the following, so the editor takes input again and the pause message
    // goes, though the last reading is still old.
    form().slot(1).sensorBox.click();
    EXPECT_FALSE(editor.lineEdit()->isReadOnly());
    EXPECT_TRUE(widget<QLabel>("stbFontes").text().isEmpty());
}

TEST_F(LiveSourcesWindowTest, ConfigurarOpensTheSourceDialogWithNamedFields) {
    window().setLiveSources(true);
    live().setSource("edtQ_PH_E", *vorn::sources::parseSource("modbus://127.0.0.1:1/1/holding/3?type=int16").setting);
    QStringList names;
    QString title, address;
    // Set before the click, since the click does not return while the modal dialog is open. The
    // lambda copies the texts out, and they are checked after the dialog has closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda; the title and names then stay empty and
        // the checks after the click fail too.
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (auto* w : dialog->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus && !w->accessibleName().isEmpty()) names << w->accessibleName();
        // The address is the read-only line of that name, which tells it from the fields a user
        // fills in.
        for (auto* line : dialog->findChildren<QLineEdit*>())
            if (line->accessibleName() == QStringLiteral("Endereço") && line->isReadOnly()) address = line->text();
        dialog->reject();
    });
    QTest::mouseClick(&widget<QAbstractButton>("dxButton2"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Fonte de PH da Água, Entrada"));
    EXPECT_EQ(address, QStringLiteral("modbus://127.0.0.1:1/1/holding/3?type=int16"));
    // The list mixes broker and register fields although the source is Modbus: findChildren
    // returns hidden widgets as well, so both kinds are checked at once.
    for (const char* name : {"Fonte", "Servidor (broker)", "Tópico", "Campo JSON (vazio: número simples)", "Usuário",
                             "Senha (guardada no chaveiro)", "Unidade", "Registrador", "Tipo", "Ordem das palavras",
                             "Escala", "Período de leitura (s)", "Resultado do teste"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    // Cancelled: the source is as it was.
    EXPECT_EQ(vorn::sources::sourceAddress(live().source("edtQ_PH_E")), "modbus://127.0.0.1:1/1/holding/3?type=int16");
    // Puts back the state that SetUp chose before the window is torn down.
    window().setLiveSources(false);
}

}  // namespace
}  // namespace vorn::ui
