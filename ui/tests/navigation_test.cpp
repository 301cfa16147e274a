// The menu, the reuse switch, the hover style, the tab order and the accessible names.
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>

#include "chart_view.h"
#include "look.h"
#include "slots.h"
#include "styled_label.h"
#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

using Navigation = WindowTest;

// The tests work the window by mouse and keyboard and check which page is open, where the chart
// panel sits, and how the controls look, are ordered and are named. A menu entry opens its page; a
// page for the entry, exit or reuse stream also takes over the one shared chart panel, while the
// other pages leave it where it was. Opening a page hides the chart, and the next move of a slider
// on a stream page shows it again. Tests that need the chart therefore open a page first and then
// press a key on its slider.
TEST_F(Navigation, MenuClickOpensThePageAndMovesTheChartPanel) {
    struct Case {
        const char* label;
        const char* page;
        const char* chartPanelPage;  // where the chart panel ends up
    };
    // The order of the cases matters, as each starts from the page the one before left open. Saída
    // takes the panel to tabQ_S and Cálculos leaves it there; Entrada takes it to tabQ_E, where it
    // stays for the last three.
    const Case cases[] = {
        {"lblMnuSaida", "tabQ_S", "tabQ_S"},           {"lblMnuCalculos", "tabResultados", "tabQ_S"},
        {"lblMnuEntrada", "tabQ_E", "tabQ_E"},         {"lblMnuConfigurar", "tabConfig", "tabQ_E"},
        {"lblMnuIntervalos", "tabPeriodos", "tabQ_E"}, {"lblMnuDiagrama", "tabDiagrama", "tabQ_E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The chart is shown before the click whenever a stream page is open.
        if (window().pages().currentWidget()->objectName().startsWith("tabQ"))
            QTest::keyClick(&widget<QSlider>(form().pnlGraficoPage() == "tabQ_E" ? "trkQ_V_Q" : "rmTrackBar8"),
                            Qt::Key_Right);
        // In the rounds for Cálculos and Configurar the slider has just shown the chart, so there
        // the check that it is hidden proves that the click hid it.
        openPage(c.label);
        EXPECT_EQ(window().pages().currentWidget()->objectName(), c.page);
        EXPECT_EQ(window().chartPanel().parentWidget()->objectName(), c.chartPanelPage);
        EXPECT_FALSE(window().chart().isVisible());
        auto& label = widget<StyledLabel>(c.label);
        // The open entry sits at x 0 and a closed one at -1; the check after the loop sees the
        // first entry back at -1.
        EXPECT_EQ(label.x(), 0);
        EXPECT_EQ(label.background(), toQColor(0xFFFFFF));
        // The white panel follows the open entry, one pixel below its top.
        EXPECT_EQ(widget<QWidget>("pnlBranco").y(), label.y() + 1);
    }
    EXPECT_EQ(widget<StyledLabel>("lblMnuSaida").x(), -1);
}

// The reuse checkbox governs only whether the entry can be used; it does not move the user off a
// page that is already open.
TEST_F(Navigation, ReuseSwitchEnablesTheReuseEntry) {
    // Opens the page that holds the checkbox and gives a known page to compare with after the
    // refused attempts.
    openPage("lblMnuConfigurar");
    auto& reuse = widget<StyledLabel>("lblMnuReuso");
    EXPECT_FALSE(reuse.isEnabled());
    // Disabled, the entry opens nothing, by mouse or keyboard.
    openPage("lblMnuReuso");
    // The key is sent to the entry itself, so this holds whether or not a disabled entry accepts
    // the focus.
    reuse.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&reuse, Qt::Key_Space);
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabConfig");
    QTest::mouseClick(&widget<QCheckBox>("chkReuso"), Qt::LeftButton);
    EXPECT_TRUE(reuse.isEnabled());
    openPage("lblMnuReuso");
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabReuso");
    // The reuse page takes the chart panel as the entry and exit pages do.
    EXPECT_EQ(window().chartPanel().parentWidget()->objectName(), "tabReuso");
    // Switching reuse off leaves the open reuse page open.
    QTest::mouseClick(&widget<QCheckBox>("chkReuso"), Qt::LeftButton);
    EXPECT_FALSE(reuse.isEnabled());
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabReuso");
}

TEST_F(Navigation, FirstLookupAfterAPageSwitchRevealsTheChart) {
    openPage("lblMnuEntrada");
    // Shows the chart on the entry page first; otherwise finding it hidden after the switch would
    // prove nothing.
    QTest::keyClick(&widget<QSlider>("trkQ_V_Q"), Qt::Key_Right);
    openPage("lblMnuSaida");
    auto& label = widget<StyledLabel>("lblGrafico");
    EXPECT_FALSE(window().chart().isVisible());
    EXPECT_FALSE(label.isVisible());
    QTest::keyClick(&widget<QSlider>("rmTrackBar8"), Qt::Key_Right);
    EXPECT_TRUE(window().chart().isVisible());
    EXPECT_TRUE(label.isVisible());
    // The chart fills the panel from its top left corner, and the label follows directly below: it
    // starts at y 297, the chart's height, with the same width of 328.
    EXPECT_EQ(window().chart().mapTo(&window().chartPanel(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(window().chart().size(), QSize(328, 297));
    EXPECT_EQ(label.geometry(), QRect(0, 297, 328, 14));
    // The panel's right edge meets the right edge of the page.
    EXPECT_EQ(window().chartPanel().x() + window().chartPanel().width(), widget<QWidget>("tabQ_S").width());
}

// The entry acts like a button: Space on it opens the page, with no mouse event involved.
TEST_F(Navigation, MenuEntriesOpenTheirPageFromTheKeyboard) {
    auto& entry = widget<QWidget>("lblMnuCalculos");
    entry.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&entry, Qt::Key_Space);
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabResultados");
}

TEST_F(Navigation, HoverStyleFollowsTheMouse) {
    auto& label = widget<StyledLabel>("lblMnuCalculos");
    // The point lies inside the label, so the label sees the mouse enter.
    QTest::mouseMove(&label, QPoint(20, 10));
    EXPECT_EQ(label.textColour(), toQColor(0x0000FF));
    EXPECT_EQ(label.border(), Border::Raised);
    EXPECT_TRUE(label.font().italic());
    EXPECT_TRUE(label.font().underline());
    EXPECT_TRUE(label.font().bold());
    // Sent by hand, so the way back to the plain style does not depend on moving the pointer to
    // some other place.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().italic());
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.textColour(), toQColor(0x000000));
    EXPECT_EQ(label.border(), Border::Single);
}

// Builds the expected order from the slot and flow tables, then walks Qt's focus chain and
// compares the two.
TEST_F(Navigation, TabOrderFollowsTheLayoutOfAStreamPage) {
    // Slot groups from the top by kind code, each left to right, then the flow group.
    auto slots = vorn::slotsOf(vorn::Stream::Exit);
    // Holds pointers into slots, which must stay alive and unchanged while they are used.
    std::vector<const vorn::SlotRow*> byKind;
    for (const auto& s : slots) byKind.push_back(&s);
    // Sorting by kind gives one fixed order only if no kind occurs twice in the stream, as
    // std::sort does not keep equal elements in place.
    std::sort(byKind.begin(), byKind.end(), [](auto a, auto b) { return a->kind() < b->kind(); });
    QStringList expected;
    for (const auto* s : byKind)
        for (const char* name : {s->editor, s->slider, s->enabledBox, s->sensorBox, s->configButton})
            expected << QString::fromUtf8(name);
    // The flow group has no enabled box, so it adds four names where a slot adds five.
    const auto& flow = vorn::flowRow(vorn::Flow::Vs);
    for (const char* name : {flow.editor, flow.slider, flow.sensorBox, flow.configButton})
        expected << QString::fromUtf8(name);

    QWidget* page = &widget<QWidget>("tabQ_S");
    QStringList chain;
    QWidget* w = page->nextInFocusChain();
    // The focus chain is a ring, so without the guard the walk would never end if the page had too
    // few stops. It stops once it has as many names as expected.
    for (int guard = 0; guard < 1000 && chain.size() < expected.size(); ++guard, w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        // An editor takes the focus through its line edit.
        QWidget* named = qobject_cast<ValueEditorWidget*>(w->parentWidget()) ? w->parentWidget() : w;
        chain << named->objectName();
    }
    // Joined into one string each, so that a failure prints both orders whole.
    EXPECT_EQ(chain.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(Navigation, ControlsAreNamedAfterTheirGroup) {
    struct Case {
        const char* widget;
        const char* name;
    };
    // An editor and its slider share the name of their group, while a checkbox adds its own
    // caption after a colon, since the group's name alone would not tell the two boxes apart.
    const Case cases[] = {
        {"edtQ_PH_E", "PH da Água, Entrada"},
        {"trkQ_PH_E", "PH da Água, Entrada"},
        {"chkQ_QH_E", "PH da Água, Entrada: Habilitado"},
        {"dxCheckbox9", "PH da Água, Entrada: Sensor"},
        {"rmFloatSpinEdit1", "PH da Água, Saída"},
        {"rmTrackBar13", "PH da Água, Reuso"},
        {"edtV_E", "Vazão de água na Entrada"},
        {"trkV_Reuso", "Vazão de água para Reuso"},
        {"edtVd", "Vd (l/s)"},
        {"edtTimer", "Segundos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        QWidget& w = widget<QWidget>(c.widget);
        EXPECT_EQ(w.accessibleName().toStdString(), c.name);
        if (auto* editor = qobject_cast<ValueEditorWidget*>(&w)) {
            // The line edit inside the editor is what takes the focus, so it must carry the name
            // as well.
            EXPECT_EQ(editor->lineEdit()->accessibleName().toStdString(), c.name);
        }
    }
}

TEST_F(Navigation, ChartDescribesThePointMarked) {
    openPage("lblMnuEntrada");
    QTest::keyClick(&widget<QSlider>("trkQ_V_Q"), Qt::Key_Right);
    // One step to the right brings the marked point to X 0.01. The text is trimmed because the
    // chart's description is expected without surrounding spaces.
    const QString shown = widget<StyledLabel>("lblGrafico").text().trimmed();
    EXPECT_TRUE(shown.startsWith("X: 0.01 Z: "));
    EXPECT_EQ(window().chart().accessibleDescription(), shown);
    // The chart is named by the first of its titles, so there must be at least one.
    EXPECT_EQ(window().chart().accessibleName().toStdString(), form().tc().titles().front());
}

}  // namespace

}  // namespace vorn::ui::testing
