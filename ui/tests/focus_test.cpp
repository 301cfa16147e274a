// The keyboard focus of the window: which widgets take it, where it rests when no control holds
// it, and that the form's focus (where the editor that loses it leaves) follows the window's.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include "chart_view.h"
#include "menu_label_widget.h"
#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

class WindowFocus : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    QLineEdit& line(const char* editor) { return *widget<ValueEditorWidget>(editor).lineEdit(); }
    // A click into the editor, its text selected and typed over.
    void typeInto(const char* editor, const char* keys) {
        QLineEdit& edit = line(editor);
        QTest::mouseClick(&edit, Qt::LeftButton);
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
    }
    const vorn::Control* formFocus() { return form().focus().holder(); }
    // Where the focus rests when no control of the form holds it.
    bool restsOnTheWindow() { return QApplication::focusWidget() == &window() && !formFocus(); }
};

TEST_F(WindowFocus, StartsOnTheWindowWithNoFocusFrame) {
    EXPECT_TRUE(restsOnTheWindow());
    EXPECT_FALSE(widget<MenuLabelWidget>("lblMnuDiagrama").hasFocus());
    // Space reaches no menu entry: the diagram page stays and nothing is opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(form().pgControle().activePage(), "tabDiagrama");
}

TEST_F(WindowFocus, OnlyTheFormsInputControlsTakeTheFocusOnAClick) {
    // Every widget that a click gives the focus to is bound to an editor, a slider, a check box or
    // a push button of the form, or the installation's name; the value editor's line edit stands for its box.
    for (QWidget* w : window().findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::ClickFocus) || w->window() != &window()) continue;
        QWidget* bound = w->parentWidget() && w->parentWidget()->focusProxy() == w ? w->parentWidget() : w;
        const vorn::Control* control = form().find(bound->objectName().toStdString());
        SCOPED_TRACE(w->metaObject()->className() + (": " + bound->objectName().toStdString()));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(dynamic_cast<const vorn::ValueEditor*>(control) || dynamic_cast<const vorn::Slider*>(control) ||
                    dynamic_cast<const vorn::CheckBox*>(control) || dynamic_cast<const vorn::Button*>(control) ||
                    dynamic_cast<const vorn::TextField*>(control));
    }
    struct Case {
        const char* name;
        Qt::FocusPolicy policy;
    };
    const Case cases[] = {
        {"tc", Qt::NoFocus},               // the chart
        {"lbxVORNi", Qt::TabFocus},        // the results lists: from the keyboard, to be read
        {"lbxVORNt", Qt::TabFocus},
        {"Image1", Qt::TabFocus},          // the diagram, for its text alternative
        {"lblMnuSaida", Qt::TabFocus},     // menu entries: from the keyboard only
        {"grdPeriodos", Qt::TabFocus},     // a click on a period row gives it the focus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widget<QWidget>(c.name).focusPolicy(), c.policy);
    }
    EXPECT_EQ(window().tabs().focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowFocus, FormFollowsTheWindowsFocus) {
    openPage("lblMnuEntrada");
    typeInto("rmFloatSpinEdit11", "500");
    EXPECT_EQ(formFocus(), &form().slot(10).editor);
    // Tab to the slider: the editor leaves, its 500 clamped to the maximum.
    QTest::keyClick(&line("rmFloatSpinEdit11"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &widget<QSlider>("trkQ_V_Q"));
    EXPECT_EQ(formFocus(), &form().slot(10).slider);
    EXPECT_EQ(line("rmFloatSpinEdit11").text(), "100.00");
    // A click on a step button gives the focus to its editor, as the form does.
    QTest::mouseClick(widget<ValueEditorWidget>("edtV_E").upButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &line("edtV_E"));
    EXPECT_EQ(formFocus(), &form().flow(vorn::Flow::Ve).editor);
    // The chart takes no focus: the edit stays in progress.
    typeInto("rmFloatSpinEdit11", "0");
    QTest::mouseClick(&window().chart(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), &line("rmFloatSpinEdit11"));
}

TEST_F(WindowFocus, AnotherWindowTakingTheFocusLeavesNoEditor) {
    openPage("lblMnuEntrada");
    typeInto("rmFloatSpinEdit11", "500");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(line("rmFloatSpinEdit11").text(), "500");
    EXPECT_EQ(formFocus(), &form().slot(10).editor);
}

// The menu bar taking the keyboard focus (Alt, or F10) is no move inside the form: the edit stays
// in progress, and the editor has it back when the menu bar lets it go.
TEST_F(WindowFocus, TheMenuBarTakingTheFocusKeepsTheEdit) {
    openPage("lblMnuEntrada");
    typeInto("rmFloatSpinEdit11", "500");
    window().menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window().menuBar());
    EXPECT_EQ(line("rmFloatSpinEdit11").text(), "500");
    EXPECT_EQ(form().slot(10).editor.text(), "500");
    EXPECT_EQ(formFocus(), &form().slot(10).editor);
    line("rmFloatSpinEdit11").setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(line("rmFloatSpinEdit11").text(), "500");
    EXPECT_EQ(formFocus(), &form().slot(10).editor);
}

// Fault: an unfinished edit on the entry page, then ".: Saída". The page switch used to take the
// focus from the hidden editor after the menu had hidden the chart, so the exit page showed the
// entry pH curve, and a chart click set the entry pH.
TEST_F(WindowFocus, MenuClickCommitsTheEditOnItsOwnPageFirst) {
    openPage("lblMnuEntrada");
    QTest::mouseClick(&widget<QCheckBox>("chkQ_QH_E"), Qt::LeftButton);
    typeInto("edtQ_PH_E", "30");
    EXPECT_EQ(line("edtQ_PH_E").text(), "30");
    openPage("lblMnuSaida");
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabQ_S");
    EXPECT_EQ(line("edtQ_PH_E").text(), "12.00");
    EXPECT_EQ(form().slot(1).editor.text(), "12.00");
    EXPECT_EQ(widget<QSlider>("trkQ_PH_E").value(), 1200);
    EXPECT_FALSE(window().chart().isVisible());
    EXPECT_FALSE(widget<QWidget>("lblGrafico").isVisible());
    EXPECT_EQ(form().tc().shownCode(), 999);
    EXPECT_TRUE(restsOnTheWindow());
}

// Fault: when the focused widget was hidden or disabled, Qt gave the focus to the next widget of
// the chain: ".: Diagrama" after the last delete (where Space opened the diagram page), the reuse
// pH editor or the first line of lbxVORNi after a page switch.
TEST_F(WindowFocus, LastDeleteLeavesTheFocusOnTheWindow) {
    QTest::mouseClick(&widget<QAbstractButton>("btnAdicionaIntervalo"), Qt::LeftButton);
    openPage("lblMnuIntervalos");
    auto& grid = widget<QTableWidget>("grdPeriodos");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    auto& excluir = widget<QAbstractButton>("btnExcluir");
    QTest::mouseClick(&excluir, Qt::LeftButton);
    ASSERT_EQ(periods().periodCount(), 0);
    EXPECT_FALSE(excluir.isEnabled());
    EXPECT_TRUE(restsOnTheWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabPeriodos");
}

TEST_F(WindowFocus, PageSwitchesLeaveTheFocusOnTheWindow) {
    QTest::mouseClick(&widget<QCheckBox>("chkReuso"), Qt::LeftButton);
    struct Case {
        const char* page;     // the menu entry that opens the page
        const char* focused;  // a widget on it that holds the focus before the switch
    };
    const Case cases[] = {
        {"lblMnuConfigurar", "chkReuso"}, {"lblMnuEntrada", "trkQ_V_Q"},     {"lblMnuSaida", "dxCheckbox3"},
        {"lblMnuReuso", "dxButton24"},    {"lblMnuIntervalos", "btnExcluir"}, {"lblMnuCalculos", nullptr},
    };
    for (const auto& from : cases) {
        for (const auto& to : cases) {
            SCOPED_TRACE(std::string(from.page) + " to " + to.page);
            openPage(from.page);
            if (from.focused && widget<QWidget>(from.focused).isEnabled())
                widget<QWidget>(from.focused).setFocus(Qt::TabFocusReason);
            openPage(to.page);
            EXPECT_TRUE(restsOnTheWindow());
            EXPECT_FALSE(widget<QWidget>("lbxVORNi").hasFocus());
            EXPECT_FALSE(line("rmFloatSpinEdit12").hasFocus());
        }
    }
}

// A script reaches controls on pages that are not shown: the window's focus follows the form's
// there too, so the editor leaves when the focus moves on.
TEST_F(WindowFocus, AnEditorOnAHiddenPageLeavesWhenTheFocusMovesOn) {
    QLineEdit& edit = line("rmFloatSpinEdit11");  // on the entry page; the diagram page is shown
    edit.selectAll();
    QTest::keyClicks(&edit, "500");
    EXPECT_EQ(formFocus(), &form().slot(10).editor);
    EXPECT_EQ(QApplication::focusWidget(), &edit);
    window().setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(edit.text(), "100.00");
    EXPECT_TRUE(restsOnTheWindow());
}

// A new form (a new session, or one opened) starts with no control holding the focus, whatever
// held it in the form before.
TEST_F(WindowFocus, ANewFormStartsWithTheFocusOnTheWindow) {
    openPage("lblMnuEntrada");
    typeInto("rmFloatSpinEdit11", "5");
    window().replaceForm(std::make_unique<vorn::MainForm>('.'));
    EXPECT_TRUE(restsOnTheWindow());
    typeInto("rmFloatSpinEdit11", "500");
    EXPECT_EQ(formFocus(), &form().slot(10).editor);
    openPage("lblMnuSaida");
    EXPECT_EQ(form().slot(10).editor.text(), "100.00");
    EXPECT_TRUE(restsOnTheWindow());
}

}  // namespace

}  // namespace vorn::ui::testing
