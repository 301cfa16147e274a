// Keyboard and screen-reader access to the window: the tab chain of each page opened from the
// keyboard and the way out of the periods grid, what Qt's accessibility interfaces report of the
// controls and pages (names, roles, values and ranges as the editors show them, what is hidden),
// the notices of changed results, and the high-contrast view.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <cmath>

#include "contrast.h"
#include "look.h"
#include "styled_label.h"
#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

// The name a test knows a widget by: a value editor's line edit by its editor's.
QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    if (auto* box = qobject_cast<ValueEditorWidget*>(w->parentWidget())) return box->objectName();
    return w->objectName();
}

QAccessibleInterface& accessible(QObject& object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
    if (!found) throw std::runtime_error("no accessible interface for " + object.objectName().toStdString());
    return *found;
}

class KeyboardAccess : public WindowTest {
protected:
    // Reuse on and two periods recorded, so that every page has its controls.
    void SetUp() override {
        WindowTest::SetUp();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        QTest::mouseClick(&widget<QCheckBox>("chkReuso"), Qt::LeftButton);
        for (int i = 0; i < 2; ++i) QTest::mouseClick(&widget<QAbstractButton>("btnAdicionaIntervalo"), Qt::LeftButton);
        ASSERT_EQ(periods().periodCount(), 2);
    }

    QString focused() const { return nameOf(QApplication::focusWidget()); }
    QString formFocus() {
        const vorn::Control* holder = form().focus().holder();
        return holder ? QString::fromStdString(holder->name()) : QStringLiteral("(none)");
    }
    // Opens a page as a keyboard user does: Tab to its menu entry, then Enter.
    void openByKeyboard(const char* menuEntry) {
        QWidget& entry = widget<QWidget>(menuEntry);
        entry.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&entry, Qt::Key_Return);
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QTemporaryDir folder_;
    int selectedPeriod() { return periods().grdPeriodos.selectedRow() - periods().grdPeriodos.fixedRows() + 1; }
};

TEST_F(KeyboardAccess, OpeningAPageFromTheKeyboardStartsItsTabChain) {
    struct Case {
        const char* entry;
        const char* formFocus;  // after the opening: the first stop, or none for a stop to read
        const char* chain;      // Tab from the first stop until the focus leaves the page
    };
    const Case cases[] = {
        {"lblMnuDiagrama", "(none)", "Image1 lblMnuDiagrama"},
        {"lblMnuConfigurar", "edtQd", "edtQd trkQd edtVd trkVd edtVf trkVf chkReuso chkIntervalos edtInstalacao lblMnuDiagrama"},
        {"lblMnuEntrada", "chkQ_QH_E",
         "chkQ_QH_E dxCheckbox9 dxButton2 chkQ_CF_E dxCheckbox10 dxButton3 chkQ_DBO_E dxCheckbox11 dxButton4 "
         "chkQ_ATE_E dxCheckbox12 dxButton5 chkQ_OD_E dxCheckbox13 dxButton6 chkQ_TB_E dxCheckbox14 dxButton7 "
         "chkQ_P_E dxCheckbox15 dxButton8 chkQ_RT_E dxCheckbox16 dxButton9 chkQ_N_E dxCheckbox17 dxButton10 "
         "rmFloatSpinEdit11 trkQ_V_Q dxCheckbox32 dxCheckbox33 dxButton23 edtV_E trkV_E dxCheckbox2 dxButton11 "
         "lblMnuDiagrama"},
        {"lblMnuSaida", "dxCheckbox1",
         "dxCheckbox1 dxCheckbox3 dxButton12 dxCheckbox4 dxCheckbox5 dxButton13 dxCheckbox6 dxCheckbox7 dxButton14 "
         "dxCheckbox8 dxCheckbox18 dxButton15 dxCheckbox19 dxCheckbox20 dxButton16 dxCheckbox21 dxCheckbox22 "
         "dxButton17 dxCheckbox23 dxCheckbox24 dxButton18 dxCheckbox27 dxCheckbox28 dxButton20 dxCheckbox30 "
         "dxCheckbox31 dxButton22 rmFloatSpinEdit8 rmTrackBar8 dxCheckbox25 dxCheckbox26 dxButton19 edtV_S trkV_S "
         "dxCheckbox29 dxButton21 lblMnuDiagrama"},
        {"lblMnuReuso", "rmFloatSpinEdit12",
         "rmFloatSpinEdit12 rmTrackBar13 dxCheckbox34 dxCheckbox35 dxButton24 dxCheckbox36 dxCheckbox37 dxButton25 "
         "dxCheckbox38 dxCheckbox39 dxButton26 dxCheckbox40 dxCheckbox41 dxButton27 dxCheckbox42 dxCheckbox43 "
         "dxButton28 dxCheckbox44 dxCheckbox45 dxButton29 dxCheckbox46 dxCheckbox47 dxButton30 dxCheckbox50 "
         "dxCheckbox51 dxButton32 dxCheckbox53 dxCheckbox54 dxButton34 dxCheckbox48 dxCheckbox49 dxButton31 "
         "edtV_Reuso trkV_Reuso dxCheckbox52 dxButton33 lblMnuDiagrama"},
        {"lblMnuCalculos", "(none)", "lbxVORNi lbxVORNt lblMnuDiagrama"},
        {"lblMnuIntervalos", "grdPeriodos", "grdPeriodos btnExcluir lblMnuDiagrama"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        openByKeyboard(c.entry);
        EXPECT_EQ(formFocus(), c.formFocus);
        QWidget* page = window().pages().currentWidget();
        QStringList chain{focused()};
        for (int guard = 0; guard < 100 && page->isAncestorOf(QApplication::focusWidget()); ++guard) {
            press(Qt::Key_Tab);
            chain << focused();
        }
        EXPECT_EQ(chain.join(' ').toStdString(), c.chain);
    }
}

TEST_F(KeyboardAccess, TabLeavesThePeriodsGridAndTheArrowsMoveItsRow) {
    openByKeyboard("lblMnuIntervalos");
    ASSERT_EQ(focused(), "grdPeriodos");
    ASSERT_EQ(selectedPeriod(), 1);
    struct Step {
        Qt::Key key;
        const char* focused;
        int selected;  // the period selected in the form
    };
    const Step steps[] = {
        {Qt::Key_Down, "grdPeriodos", 2},
        {Qt::Key_Down, "grdPeriodos", 2},  // the last row stays
        {Qt::Key_Up, "grdPeriodos", 1},
        {Qt::Key_Tab, "btnExcluir", 1},
        {Qt::Key_Backtab, "grdPeriodos", 1},
        {Qt::Key_Backtab, "btnAdicionaIntervalo", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString() + " to " + step.focused);
        press(step.key);
        EXPECT_EQ(focused(), step.focused);
        EXPECT_EQ(formFocus(), step.focused);
        EXPECT_EQ(selectedPeriod(), step.selected);
    }
    EXPECT_EQ(periods().periodCount(), 2);  // no key on the way added or deleted one
}

TEST_F(KeyboardAccess, FocusReturnsToTheControlThatHadItWhenABoxCloses) {
    typeInto("rmFloatSpinEdit11", "500");  // beyond the maximum: a leave would clamp it
    window().actions().report(QStringLiteral("Invalid floating point operation"));
    QMessageBox* box = window().actions().openErrorBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    box->close();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    EXPECT_EQ(focused(), "rmFloatSpinEdit11");
    EXPECT_EQ(formFocus(), "rmFloatSpinEdit11");
    EXPECT_EQ(widget<ValueEditorWidget>("rmFloatSpinEdit11").lineEdit()->text(), "500");
}

TEST_F(KeyboardAccess, FocusReturnsWhenAFileDialogCloses) {
    openByKeyboard("lblMnuIntervalos");
    ASSERT_EQ(focused(), "grdPeriodos");
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "saved" : "cancelled");
        window().findChild<QAction*>("SalvarComo1")->trigger();
        auto* dialog = window().findChild<QFileDialog*>("fileDialog");
        ASSERT_NE(dialog, nullptr);
        if (accept) {
            dialog->selectFile(folder_.filePath("sessao.vorn"));
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        EXPECT_EQ(focused(), "grdPeriodos");
        EXPECT_EQ(formFocus(), "grdPeriodos");
    }
    EXPECT_TRUE(QFileInfo::exists(folder_.filePath("sessao.vorn")));
}

// Numbers with a comma, as under a Portuguese locale.
class AccessibleTree : public WindowTest {
protected:
    AccessibleTree() : WindowTest(',') {}
    QAccessibleInterface& of(const char* name) {
        QWidget& w = widget<QWidget>(name);
        auto* editor = qobject_cast<ValueEditorWidget*>(&w);
        return accessible(editor ? *static_cast<QWidget*>(editor->lineEdit()) : w);
    }
};

TEST_F(AccessibleTree, SlidersAndEditorsReportTheValueAndRangeTheEditorShows) {
    struct Case {
        const char* widget;
        QAccessible::Role role;
        const char* name;
        const char* shown;
        double value, minimum, maximum;
    };
    const Case cases[] = {
        {"trkQ_PH_E", QAccessible::Slider, "PH da Água, Entrada", "7,21", 7.21, 2, 12},
        {"edtQ_PH_E", QAccessible::SpinBox, "PH da Água, Entrada", "7,21", 7.21, 2, 12},
        {"rmTrackBar13", QAccessible::Slider, "PH da Água, Reuso", "3,00", 3, 0, 14},
        {"trkVd", QAccessible::Slider, "Vd (l/s)", "1000,00", 1000, 10, 100000},
        {"edtV_E", QAccessible::SpinBox, "Vazão de água na Entrada", "10,00", 10, 0.5, 400},
        {"edtTimer", QAccessible::SpinBox, "Segundos", "5,00", 5, 0.01, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        QAccessibleInterface& control = of(c.widget);
        EXPECT_EQ(control.role(), c.role);
        EXPECT_EQ(control.text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(control.text(QAccessible::Value).toStdString(), c.shown);
        QAccessibleValueInterface* value = control.valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toDouble(), c.value);
        EXPECT_EQ(value->minimumValue().toDouble(), c.minimum);
        EXPECT_EQ(value->maximumValue().toDouble(), c.maximum);
    }
}

TEST_F(AccessibleTree, ASliderStepIsReportedAsTheEditorShowsIt) {
    openPage("lblMnuEntrada");
    QTest::mouseClick(&widget<QCheckBox>("chkQ_QH_E"), Qt::LeftButton);
    QTest::keyClick(&widget<QSlider>("trkQ_PH_E"), Qt::Key_Right);
    EXPECT_EQ(of("trkQ_PH_E").text(QAccessible::Value), "7,22");
    EXPECT_EQ(of("trkQ_PH_E").valueInterface()->currentValue().toDouble(), 7.22);
    EXPECT_EQ(of("edtQ_PH_E").text(QAccessible::Value), "7,22");
    EXPECT_EQ(of("edtQ_PH_E").textInterface()->text(0, 4), "7,22");
    // Focused, the line edit alone is the focused object, not the box around it.
    typeInto("edtQ_PH_E", "7");
    EXPECT_TRUE(of("edtQ_PH_E").state().focused);
    EXPECT_FALSE(accessible(widget<ValueEditorWidget>("edtQ_PH_E")).state().focused);
    // A value set by the assistive tool moves the form's slider, as the user's move does.
    of("trkQ_PH_E").valueInterface()->setCurrentValue(8.5);
    EXPECT_EQ(form().slot(1).slider.position(), 850);
    EXPECT_EQ(form().slot(1).editor.text(), "8,50");
}

TEST_F(AccessibleTree, MenuEntriesArePageTabsAndPagesAreNamedPanesHiddenWhenClosed) {
    openPage("lblMnuSaida");
    const char* const entries[] = {"lblMnuDiagrama", "lblMnuConfigurar", "lblMnuEntrada", "lblMnuSaida",
                                   "lblMnuReuso",    "lblMnuCalculos",   "lblMnuIntervalos"};
    const char* const names[] = {"Diagrama", "Configurar", "Entrada", "Saída", "Reuso", "Cálculos", "Períodos"};
    QAccessibleInterface& menu = of("pnlEsquerdo");
    EXPECT_EQ(menu.role(), QAccessible::PageTabList);
    EXPECT_EQ(menu.text(QAccessible::Name), "Menu");
    for (int i = 0; i < window().pages().count(); ++i) {
        SCOPED_TRACE(names[i]);
        const bool open = i == 3;
        QAccessibleInterface& entry = of(entries[i]);
        EXPECT_EQ(entry.role(), QAccessible::PageTab);
        EXPECT_EQ(entry.text(QAccessible::Name).toStdString(), names[i]);
        EXPECT_TRUE(entry.state().selectable);
        EXPECT_EQ(entry.state().selected, open);
        EXPECT_EQ(entry.parent(), &menu);
        QAccessibleInterface& page = accessible(*window().pages().widget(i));
        EXPECT_EQ(page.role(), QAccessible::Pane);
        EXPECT_EQ(page.text(QAccessible::Name).toStdString(), names[i]);
        EXPECT_EQ(page.state().invisible, !open);
    }
    // The tabs that the menu entries stand for are never shown.
    EXPECT_TRUE(accessible(window().tabs()).state().invisible);
}

TEST_F(AccessibleTree, ResultsLinesAreHiddenWithTheirPageAndReadFromTheKeyboard) {
    auto& list = widget<QListWidget>("lbxVORNi");
    QAccessibleInterface& lines = accessible(list);
    EXPECT_EQ(lines.role(), QAccessible::List);
    EXPECT_TRUE(lines.state().readOnly);
    ASSERT_EQ(lines.childCount(), list.count());
    QAccessibleInterface* first = lines.child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->text(QAccessible::Name), "Cálculo do VORN:");
    EXPECT_EQ(first->parent(), &lines);
    EXPECT_EQ(lines.indexOfChild(first), 0);
    EXPECT_TRUE(first->state().invisible);  // the results page is closed
    openPage("lblMnuCalculos");
    EXPECT_FALSE(first->state().invisible);
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(list.currentRow(), 1);
    EXPECT_EQ(lines.focusChild(), lines.child(1));
    EXPECT_TRUE(lines.child(1)->state().focused);
    EXPECT_EQ(lines.child(1)->text(QAccessible::Name), list.item(1)->text());
    EXPECT_TRUE(list.selectedItems().isEmpty());  // read, never chosen
    EXPECT_EQ(form().focus().holder(), nullptr);
}

// The objects of a page that is not open are not showing: a screen reader passes them by.
TEST_F(AccessibleTree, HiddenPagesObjectsAreNotShowing) {
    QWidget* const objects[] = {widget<ValueEditorWidget>("edtQ_PH_E").lineEdit(), &widget<QWidget>("trkQ_PH_E"),
                                &widget<QWidget>("chkReuso"), &widget<QWidget>("grdPeriodos"),
                                &widget<QWidget>("lbxVORNi"), &widget<QWidget>("btnExcluir")};
    for (QWidget* w : objects) EXPECT_TRUE(accessible(*w).state().invisible) << nameOf(w).toStdString();
    openPage("lblMnuEntrada");
    EXPECT_FALSE(accessible(*objects[0]).state().invisible);
    EXPECT_FALSE(accessible(*objects[1]).state().invisible);
    EXPECT_TRUE(accessible(*objects[2]).state().invisible);
    openPage("lblMnuIntervalos");
    EXPECT_FALSE(accessible(*objects[3]).state().invisible);
    EXPECT_TRUE(accessible(*objects[0]).state().invisible);
}

// The grid tells its selected row when it takes the focus, and no cell stays focused once the
// focus has left it.
TEST_F(AccessibleTree, TheGridsCurrentRowFollowsTheFocus) {
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&widget<QAbstractButton>("btnAdicionaIntervalo"), Qt::LeftButton);
    openPage("lblMnuIntervalos");
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    periods().grdPeriodos.select(2);
    auto& grid = widget<QTableWidget>("grdPeriodos");
    QAccessibleInterface& table = accessible(grid);
    grid.setFocus(Qt::TabFocusReason);
    QAccessibleInterface* focus = table.focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name), "2");  // the selected period's number
    EXPECT_TRUE(focus->state().focused);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(periods().grdPeriodos.selectedRow(), 3);
    widget<QWidget>("btnExcluir").setFocus(Qt::TabFocusReason);
    EXPECT_EQ(table.focusChild(), nullptr);
    for (int i = 0; i < table.childCount(); ++i)
        EXPECT_FALSE(table.child(i) && table.child(i)->state().focused) << i;
    EXPECT_EQ(periods().grdPeriodos.selectedRow(), 3);  // the selection stays
}

TEST_F(AccessibleTree, TheDiagramHasATextAlternative) {
    QAccessibleInterface& picture = of("Image1");
    EXPECT_EQ(picture.role(), QAccessible::Graphic);
    EXPECT_EQ(picture.text(QAccessible::Name), "Diagrama do circuito de água");
    const QString description = picture.text(QAccessible::Description);
    for (const char* shown : {"rio", "IETA", "VORN", "reuso", "Vs1"}) EXPECT_TRUE(description.contains(shown)) << shown;
}

// The events the window raises for assistive technology, as a screen reader's bridge gets them.
struct Told {
    QAccessible::Event type;
    QString object;
    QString name;
    const QObject* source;
};
std::vector<Told> told;

void recordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    told.push_back({event->type(), event->object() ? event->object()->objectName() : QString(),
                    iface ? iface->text(QAccessible::Name) : QString(), event->object()});
}

// Qt tells of changes only while an assistive tool listens.
void listen(bool on) { QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on); }

class Announcements : public AccessibleTree {
protected:
    // Listening before the window is built, as a screen reader running from the start does.
    void SetUp() override {
        told.clear();
        before_ = QAccessible::installUpdateHandler(recordEvent);
        listen(true);
        AccessibleTree::SetUp();
    }
    void TearDown() override {
        listen(false);
        QAccessible::installUpdateHandler(before_);
    }
    // The notices shown since the last look, after the changes have run their course.
    QStringList notices() {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const auto& t : told)
            if (t.type == QAccessible::ObjectShow && t.object == "ntcResultados") texts << t.name;
        told.clear();
        return texts;
    }
    void click(const char* name) { QTest::mouseClick(&widget<QWidget>(name), Qt::LeftButton); }

    QAccessible::UpdateHandler before_ = nullptr;
};

TEST_F(Announcements, TheTitleTellsItsNewText) {
    openPage("lblMnuEntrada");
    click("chkQ_QH_E");
    told.clear();
    QTest::keyClick(&widget<QSlider>("trkQ_PH_E"), Qt::Key_Right);
    const QString title = widget<StyledLabel>("lblTitulo1").text();
    // The last of the title's changes in the cycle.
    const auto changed = std::find_if(told.rbegin(), told.rend(), [](const Told& t) {
        return t.type == QAccessible::NameChanged && t.object == "lblTitulo1";
    });
    ASSERT_NE(changed, told.rend());
    EXPECT_EQ(changed->name, title);
}

TEST_F(Announcements, APageSwitchTellsTheMenuEntriesTheirSelection) {
    told.clear();
    openPage("lblMnuSaida");
    QStringList changed;
    for (const auto& t : told)
        if (t.type == QAccessible::StateChanged) changed << t.object;
    for (const char* entry : {"lblMnuDiagrama", "lblMnuSaida"}) EXPECT_TRUE(changed.contains(entry)) << entry;
}

TEST_F(Announcements, AnEditorTellsAValueTheFormGaveIt) {
    openPage("lblMnuEntrada");
    click("chkQ_QH_E");
    told.clear();
    auto& editor = widget<ValueEditorWidget>("edtQ_PH_E");
    QTest::mouseClick(editor.upButton(), Qt::LeftButton);
    const auto changed = std::find_if(told.begin(), told.end(), [&](const Told& t) {
        return t.type == QAccessible::ValueChanged && t.source == editor.lineEdit();
    });
    ASSERT_NE(changed, told.end());
    EXPECT_EQ(changed->name, "PH da Água, Entrada");
}

TEST_F(Announcements, ChangedResultsAreToldOnceTheChangeHasRun) {
    openPage("lblMnuEntrada");
    click("chkQ_QH_E");
    notices();
    QTest::keyClick(&widget<QSlider>("trkQ_PH_E"), Qt::Key_Right);
    EXPECT_EQ(notices(), QStringList{"7,22. Z: 0,999. Qualidade Entrada, Q = 0,999 (2 fatores). "
                                     "Sistema de Exemplo. VORNi: 0,815."});
    // The same title set again tells nothing.
    QTest::keyClick(&widget<QSlider>("trkQ_PH_E"), Qt::Key_Right);
    QTest::keyClick(&widget<QSlider>("trkQ_PH_E"), Qt::Key_Left);
    notices();
    QTest::keyClick(&widget<QSlider>("trkQ_PH_E"), Qt::Key_Left);
    EXPECT_EQ(notices(), QStringList{"7,21. Z: 1,000. Qualidade Entrada, Q = 1,000 (2 fatores). "
                                     "Sistema de Exemplo. VORNi: 0,813."});
}

// The status bar's notice of the results: a typed value that the editor replaced on leaving,
// shown and told, and gone with the next leave that keeps what was typed.
TEST_F(Announcements, AReplacedValueIsShownInTheStatusBarAndTold) {
    openPage("lblMnuEntrada");
    click("chkQ_CF_E");
    typeInto("edtQ_CF_E", "500");
    told.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QString said = QStringLiteral("500 está acima do máximo de Coliformes fecais, Entrada (6,00): usado 6,00");
    auto& notice = widget<QLabel>("lblAvisoResultados");
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), said);
    const auto shown = std::find_if(told.begin(), told.end(), [](const Told& t) {
        return t.type == QAccessible::ObjectShow && t.object == "lblAvisoResultados";
    });
    ASSERT_NE(shown, told.end());
    EXPECT_EQ(shown->name, said);

    typeInto("edtQ_CF_E", "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(notice.isVisible());
}

// "Adicionar…" pressed on ".: Entrada": the focus stays on the button, no object of the hidden
// periods page is told to have it, and the new period set index is told.
TEST_F(Announcements, AddingAPeriodFromAnotherPageTellsNoHiddenFocus) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    openPage("lblMnuEntrada");
    notices();
    auto& add = widget<QAbstractButton>("btnAdicionaIntervalo");
    add.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&add, Qt::Key_Space);
    ASSERT_EQ(periods().periodCount(), 1);
    QStringList focused;
    for (const auto& t : told)
        if (t.type == QAccessible::Focus) focused << t.object;
    EXPECT_EQ(focused, QStringList{"btnAdicionaIntervalo"});
    EXPECT_EQ(notices(), QStringList{"Períodos: 1. VORNt: 0,813."});
}

// 12 typed into pH key by key, as a user types it: one notice, once the typing pauses, with 12.
TEST_F(Announcements, TypingIsToldOnceTheValueHasSettled) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    openPage("lblMnuEntrada");
    click("chkQ_QH_E");
    notices();
    QLineEdit& edit = *widget<ValueEditorWidget>("edtQ_PH_E").lineEdit();
    edit.setFocus();
    edit.selectAll();
    for (const char key : {'1', '2'}) {
        QTest::keyClick(&edit, key);
        QTest::qWait(100);  // a typist's pace
    }
    EXPECT_EQ(notices(), QStringList{});  // still typing
    QStringList spoken;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(spoken << notices()).isEmpty(); }, 3000));
    EXPECT_EQ(spoken, QStringList{"12. Z: 0,000. Qualidade Entrada, Q = 0,000 (2 fatores). Sistema de Exemplo. VORNi: Erro: "
                                "Qualidade de entrada igual a 0."});
}

TEST_F(Announcements, TheCountdownIsNotToldButAPeriodRecordedByTheTimerIs) {
    openPage("lblMnuConfigurar");
    click("chkIntervalos");
    click("btnIniciaTimer");
    notices();
    window().actions().run([&] { periods().tmrControle.tick(); });
    EXPECT_TRUE(widget<StyledLabel>("lblTitulo2").text().contains("Próxima coleta"));
    EXPECT_EQ(notices(), QStringList{});
    window().actions().run([&] { periods().tmrIntervalos.tick(); });
    ASSERT_EQ(periods().periodCount(), 1);
    EXPECT_EQ(notices(), QStringList{"Períodos: 1. VORNt: 0,813."});
}

// Starting and stopping the automatic capture is told.
// The live sources' states are shown again every second: an unchanged state tells the screen
// reader nothing.
TEST_F(Announcements, AnUnchangedSourceStateIsNotToldAgain) {
    told.clear();
    window().form().sources.refresh();
    QCoreApplication::processEvents();
    int changes = 0;
    for (const auto& t : told)
        if (t.object.startsWith(QStringLiteral("lblFonte_")) &&
            (t.type == QAccessible::NameChanged || t.type == QAccessible::DescriptionChanged))
            ++changes;
    EXPECT_EQ(changes, 0);
}

TEST_F(Announcements, StartingAndStoppingTheCaptureIsTold) {
    openPage("lblMnuConfigurar");
    click("chkIntervalos");
    notices();
    click("btnIniciaTimer");
    EXPECT_TRUE(notices().value(0).startsWith("Captura automática iniciada.")) << notices().join('|').toStdString();
    click("btnIniciaTimer");
    EXPECT_EQ(notices().value(0), "Captura automática parada.");
}

// The chart of the periods says what it draws: the count and the last period's values; the
// hidden tabs are named as their pages, the group boxes without their captions' padding.
TEST_F(AccessibleTree, ChartsTabsAndGroupsHavePlainNames) {
    QAccessibleInterface& chart = of("tcPeriodos");
    EXPECT_EQ(chart.text(QAccessible::Description), "Nenhum período.");
    for (int i = 0; i < 2; ++i) QTest::mouseClick(&widget<QAbstractButton>("btnAdicionaIntervalo"), Qt::LeftButton);
    const auto shown = [&](double v) { return QString::fromStdString(form().numberFormat().format3(v)); };
    EXPECT_EQ(chart.text(QAccessible::Description),
              QStringLiteral("2 períodos. Último, o período 2: VORNi %1, Qe %2, Qs %3.").arg(shown(0.813), shown(1), shown(0.9)));
    QAccessibleInterface& tabs = accessible(window().tabs());
    QStringList names;
    for (int i = 0; i < window().tabs().count(); ++i) names << tabs.child(i)->text(QAccessible::Name);  // then its scroll buttons
    EXPECT_EQ(names, (QStringList{"Diagrama", "Configurar", "Entrada", "Saída", "Reuso", "Cálculos", "Períodos"}));
    EXPECT_EQ(of("GroupBox22").text(QAccessible::Name), "Reuso");
    EXPECT_EQ(of("grpPH_E").text(QAccessible::Name), "PH da Água");
}

// The ratio of WCAG 2 between two colours: 1 to 21.
double contrastRatio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a label's text is painted on: its own background, or that of the nearest panel under it.
QColor groundOf(const StyledLabel& label) {
    if (label.background().isValid()) return label.background();
    for (const QWidget* w = label.parentWidget(); w; w = w->parentWidget())
        if (w->autoFillBackground()) return w->palette().color(QPalette::Window);
    return label.palette().color(QPalette::Window);
}

class HighContrast : public WindowTest {
protected:
    void TearDown() override { window().contrast().set(false); }
};

TEST_F(HighContrast, LiftsEveryTextToFourAndAHalfToOneAndIsKeptForTheNextRun) {
    // The layout's colours by default.
    auto& title = widget<StyledLabel>("lblTitulo1");
    EXPECT_FALSE(highContrast());
    EXPECT_EQ(shownTextColour(title.textColour()), toQColor(vorn::kGreen));
    auto& grid = widget<QTableWidget>("grdPeriodos");
    EXPECT_EQ(grid.palette().color(QPalette::Highlight), QApplication::palette(&grid).color(QPalette::Highlight));

    window().contrast().set(true);
    EXPECT_TRUE(window().contrast().action().isChecked());
    // The red title of an error as well as the green one.
    for (const char* flow : {"1", "0"}) {
        typeInto("edtV_E", flow);  // still typed: a zero flow is not clamped yet
        for (auto* label : window().findChildren<StyledLabel*>()) {
            if (label->text().trimmed().isEmpty() || !label->isEnabled()) continue;
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            EXPECT_GE(contrastRatio(shownTextColour(label->textColour()), groundOf(*label)), 4.5);
        }
    }
    EXPECT_EQ(title.textColour(), toQColor(vorn::kRed));
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_GE(contrastRatio(grid.palette().color(group, QPalette::HighlightedText),
                                grid.palette().color(group, QPalette::Highlight)), 4.5);

    // The next run starts in the view the user left.
    TfrmPrincipal next('.');
    EXPECT_TRUE(highContrast());
    EXPECT_TRUE(next.contrast().action().isChecked());
    EXPECT_EQ(next.findChild<QTableWidget*>("grdPeriodos")->palette().color(QPalette::Highlight),
              toQColor(vorn::kNavy));
}

// Disabled text reaches 4.5:1 in the high-contrast view: the disabled ".: Reuso" on sky blue, a
// disabled slot's editor and boxes on white.
TEST_F(HighContrast, DisabledTextReachesFourAndAHalfToOne) {
    const auto disabledContrast = [&](const char* name, const QColor& ground) {
        QWidget& w = widget<QWidget>(QString::fromLatin1(name));
        EXPECT_FALSE(w.isEnabled()) << name;
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(&w) ? QPalette::Text : QPalette::WindowText;
        return contrastRatio(w.palette().color(QPalette::Disabled, role), ground);
    };
    const QColor sky = toQColor(vorn::kSkyBlue), white = toQColor(vorn::kWhite);
    EXPECT_LT(disabledContrast("lblMnuReuso", sky), 2.0);  // the style's grey
    window().contrast().set(true);
    EXPECT_GE(disabledContrast("lblMnuReuso", sky), 4.5);
    EXPECT_GE(disabledContrast("trkQ_PH_E", white), 4.5);
    EXPECT_GE(contrastRatio(widget<ValueEditorWidget>("edtQ_PH_E").lineEdit()->palette().color(QPalette::Disabled, QPalette::Text), white), 4.5);
    EXPECT_GE(disabledContrast("btnIniciaTimer", white), 4.5);
    window().contrast().set(false);
    EXPECT_LT(disabledContrast("lblMnuReuso", sky), 2.0);
}

// The largest contrast between a widget's pixels with and without the focus.
double focusMarkContrast(QWidget& w, QWidget& elsewhere) {
    elsewhere.setFocus(Qt::TabFocusReason);
    const QImage without = w.grab().toImage();
    w.setFocus(Qt::TabFocusReason);
    const QImage with = w.grab().toImage();
    double most = 1;
    for (int y = 0; y < with.height() && y < without.height(); ++y)
        for (int x = 0; x < with.width() && x < without.width(); ++x)
            most = std::max(most, contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)));
    return most;
}

// The focus mark of check boxes and buttons stands out from the unfocused look in both views.
TEST_F(HighContrast, TheFocusMarkOfBoxesAndButtonsIsClearlyVisible) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    openPage("lblMnuConfigurar");
    QWidget& away = widget<QWidget>("edtInstalacao");
    for (const bool high : {false, true}) {
        window().contrast().set(high);
        for (const char* name : {"chkReuso", "chkIntervalos"}) EXPECT_GE(focusMarkContrast(widget<QWidget>(name), away), 7.0) << name << high;
    }
    openPage("lblMnuEntrada");
    QWidget& entryFlow = *widget<ValueEditorWidget>("edtV_E").lineEdit();
    for (const bool high : {false, true}) {
        window().contrast().set(high);
        for (const char* name : {"dxButton2", "chkQ_QH_E"}) EXPECT_GE(focusMarkContrast(widget<QWidget>(name), entryFlow), 7.0) << name << high;
    }
}

}  // namespace

}  // namespace vorn::ui::testing
