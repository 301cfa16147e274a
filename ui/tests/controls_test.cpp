// The widgets of the slots and flows: what the user does reaches the form, and what the form
// holds comes back, with nothing fed back by the form's own writes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "styled_label.h"
#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

// The entry free variable (slot 10) is enabled at start: editor rmFloatSpinEdit11, slider
// trkQ_V_Q, Z label rmLabel4, range 0 to 100 in steps of 0.01.
constexpr const char* kEditor = "rmFloatSpinEdit11";
constexpr const char* kSlider = "trkQ_V_Q";
constexpr const char* kZLabel = "rmLabel4";

class Controls : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        openPage("lblMnuEntrada");
    }
    QLineEdit& line(const char* editor = kEditor) { return *widget<ValueEditorWidget>(editor).lineEdit(); }
    vorn::SlotControls& freeVariable() { return form().slot(10); }
    // Selects the editor's text and types over it, key by key.
    void typeInto(const char* editor, const QString& keys) {
        QLineEdit& edit = line(editor);
        edit.setFocus();
        edit.selectAll();
        for (const QChar c : keys) QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
};

TEST_F(Controls, SliderStepMovesTheFormAndItsEditor) {
    auto& slider = widget<QSlider>(kSlider);
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(freeVariable().slider.position(), 1);
    EXPECT_EQ(line().text(), "0.01");
    EXPECT_EQ(widget<StyledLabel>(kZLabel).text().toStdString(), freeVariable().zLabel.caption());
}

TEST_F(Controls, TypedTextReachesTheFormAsTyped) {
    struct Case {
        const char* keys;
        const char* shown;  // refused characters dropped, the comma typing the point
    };
    const Case cases[] = {
        {"12.5", "12.5"},  {"1a2b", "12"},   {"-3", "-3"},     {"+7.", "+7."},
        {"500", "500"},    {"7,5", "7.5"},    {"ç9", "9"},      {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        typeInto(kEditor, QString::fromUtf8(c.keys));
        if (!*c.keys) QTest::keyClick(&line(), Qt::Key_Backspace);
        EXPECT_EQ(line().text().toStdString(), c.shown);
        EXPECT_EQ(freeVariable().editor.text(), c.shown);
    }
    // A value typed within the range moves the slider.
    typeInto(kEditor, "42.5");
    EXPECT_EQ(widget<QSlider>(kSlider).value(), 4250);
}

TEST_F(Controls, PasteDropsRefusedCharacters) {
    QApplication::clipboard()->setText(QStringLiteral("3x4.5 mg"));
    line().setFocus();
    line().selectAll();
    line().paste();
    EXPECT_EQ(line().text(), "34.5");
    EXPECT_EQ(freeVariable().editor.text(), "34.5");
}

TEST_F(Controls, ArrowKeysAndButtonsStepByTheIncrement) {
    line().setFocus();
    QTest::keyClick(&line(), Qt::Key_Up);
    QTest::keyClick(&line(), Qt::Key_Up);
    EXPECT_EQ(line().text(), "0.02");
    QTest::keyClick(&line(), Qt::Key_Down);
    EXPECT_EQ(line().text(), "0.01");
    QTest::mouseClick(widget<ValueEditorWidget>(kEditor).upButton(), Qt::LeftButton);
    EXPECT_EQ(line().text(), "0.02");
    EXPECT_EQ(freeVariable().slider.position(), 2);
}

TEST_F(Controls, LeavingTheEditorClampsIntoTheRange) {
    typeInto(kEditor, "500");
    EXPECT_EQ(line().text(), "500");
    widget<QCheckBox>("dxCheckbox32").setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line().text(), "100.00");
    EXPECT_EQ(freeVariable().editor.text(), "100.00");
}

TEST_F(Controls, HabilitadoBoxEnablesTheSlot) {
    auto& box = widget<QCheckBox>("chkQ_QH_E");  // entry pH, disabled at start
    EXPECT_FALSE(widget<QWidget>("edtQ_PH_E").isEnabled());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(form().slot(1).enabledBox.checked());
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(widget<QWidget>("edtQ_PH_E").isEnabled());
    EXPECT_TRUE(widget<QSlider>("trkQ_PH_E").isEnabled());
    EXPECT_EQ(widget<StyledLabel>("lblQ_PH_E").text().toStdString(), form().slot(1).zLabel.caption());
    EXPECT_NE(form().slot(1).zLabel.caption(), "Z:");
}

TEST_F(Controls, SliderShowsThePositionAtTheNearerBoundWithoutMovingTheForm) {
    // Lowering the entry flow to 5 lowers the exit flow slider's maximum to 500; the form leaves
    // that slider at 1000, outside its new range, and the widget must not pull it back.
    auto& entryFlow = widget<QSlider>("trkV_E");
    entryFlow.setFocus();
    entryFlow.setValue(500);
    const auto& exitSlider = form().flow(vorn::Flow::Vs).slider;
    EXPECT_EQ(exitSlider.maxValue(), 500);
    EXPECT_EQ(exitSlider.position(), 1000);
    EXPECT_EQ(widget<QSlider>("trkV_S").value(), 500);
    EXPECT_EQ(widget<QSlider>("trkV_S").maximum(), 500);
    // The thumb taken and let go where it is shown puts the form's slider there.
    auto& exitFlow = widget<QSlider>("trkV_S");
    exitFlow.setSliderDown(true);
    exitFlow.setSliderDown(false);
    EXPECT_EQ(exitSlider.position(), 500);
}

TEST_F(Controls, FormWritesRaiseNoUserEvents) {
    int changes = 0;
    auto& editor = freeVariable().editor;
    auto cycle = editor.onChange;
    editor.onChange = [&] {
        ++changes;
        cycle();
    };
    // A slider move: the cycle writes the editor once; the widget shows it and sends nothing back.
    widget<QSlider>(kSlider).setValue(2500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(line().text(), "25.00");
}

class BrazilianLocale : public WindowTest {
protected:
    BrazilianLocale() : WindowTest(',') {}
};

TEST_F(BrazilianLocale, CommasAreShownAndTyped) {
    EXPECT_EQ(widget<ValueEditorWidget>("rmFloatSpinEdit12").lineEdit()->text(), "3,00");
    EXPECT_TRUE(widget<StyledLabel>("lblV_e").text().endsWith("10,000"));
    EXPECT_TRUE(widget<StyledLabel>("lblTitulo1").text().contains(','));
    QLineEdit& edit = *widget<ValueEditorWidget>(kEditor).lineEdit();
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, "7,5.1");  // the point types the comma
    EXPECT_EQ(edit.text(), "7,5,1");
}

TEST(LocaleSeparator, FollowsTheUsersLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(TfrmPrincipal::localeSeparator(), ',');
    {
        // A window made without a separator of its own takes the locale's.
        TfrmPrincipal window;
        window.show();
        EXPECT_EQ(window.findChild<ValueEditorWidget*>("edtQd")->lineEdit()->text(), "1,00");
        EXPECT_TRUE(window.findChild<StyledLabel*>("lblV_e")->text().endsWith("10,000"));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TfrmPrincipal::localeSeparator(), '.');
    QLocale::setDefault(saved);
}

}  // namespace

}  // namespace vorn::ui::testing
