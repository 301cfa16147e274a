// The window explains itself: every input's tooltip and F1 text from the one table, with its unit
// and its range on its page; the Ajuda menu; the keys between the pages and Delete on the grid;
// the installation's name in the title.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextBrowser>
#include <QWhatsThis>

#include "control_help.h"
#include "help_menu.h"
#include "help_tips.h"
#include "modal_answers.h"
#include "window_fixture.h"

namespace vorn::ui::testing {
namespace {

class Help : public WindowTest {
protected:
    Help() : WindowTest(',') {}
    void SetUp() override {
        WindowTest::SetUp();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    QString tipOf(const char* name) { return widget<QWidget>(QString::fromLatin1(name)).toolTip(); }
    void press(QKeyCombination keys) { QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers()); }
};

// Each slot's editor, slider and caption, each flow and setting: the quantity, its unit and its
// range as the page's editor has it, from the one table; the coliforms' scale said as such.
TEST_F(Help, EveryInputSaysWhatItIsWithItsUnitAndRange) {
    int checked = 0;
    for (const auto& row : vorn::kSlots) {
        const vorn::ControlHelp help = *vorn::controlHelp(form(), row.editor);
        ASSERT_FALSE(help.unit.empty()) << row.editor;
        for (const char* name : {row.editor, row.slider, row.groupBox}) {
            SCOPED_TRACE(name);
            const QString tip = tipOf(name);
            EXPECT_EQ(tip, helpHtml(help));
            EXPECT_TRUE(tip.contains(QStringLiteral("Unidade: ") + QString::fromStdString(help.unit).toHtmlEscaped()));
            EXPECT_EQ(widget<QWidget>(QString::fromLatin1(name)).whatsThis(), tip);
            ++checked;
        }
        const QString range = QStringLiteral("Faixa nesta página: %1 a %2")
                                  .arg(QString::number(row.minValue, 'g', 15).replace('.', ','),
                                       QString::number(row.maxValue, 'g', 15).replace('.', ','));
        EXPECT_TRUE(tipOf(row.editor).contains(range)) << tipOf(row.editor).toStdString();
        if (row.kind() == vorn::ParameterKind::CF) {
            EXPECT_TRUE(tipOf(row.editor).contains(QStringLiteral("escala logarítmica")));
        }
        EXPECT_TRUE(tipOf(row.enabledBox).contains(QStringLiteral("Habilitado")));
    }
    EXPECT_EQ(checked, 90);
    for (const auto& [name, unit] : std::initializer_list<std::pair<const char*, const char*>>{
             {"edtQd", "sem unidade"}, {"trkVd", "l/s"}, {"edtVf", "l/s"}, {"edtV_E", "l/s"}, {"grpV_S", "l/s"},
             {"trkV_Reuso", "l/s"}, {"edtTimer", "segundos"}, {"edtInstalacao", "texto"}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tipOf(name).contains(QStringLiteral("Unidade: ") + QString::fromUtf8(unit))) << tipOf(name).toStdString();
    }
    for (const char* name : {"chkReuso", "chkIntervalos", "btnIniciaTimer", "btnAdicionaIntervalo", "btnExcluir"})
        EXPECT_FALSE(tipOf(name).isEmpty()) << name;
}

// A range that follows another value follows it in the help: the exit flow ends at the entry flow.
TEST_F(Help, TheRangeFollowsTheEditorsLimits) {
    EXPECT_TRUE(tipOf("edtV_S").contains(QStringLiteral("Faixa nesta página: 0,5 a 10 l/s"))) << tipOf("edtV_S").toStdString();
    typeInto("edtV_E", "25");
    QTest::keyClick(widget<ValueEditorWidget>("edtV_E").lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(tipOf("edtV_S").contains(QStringLiteral("0,5 a 25 l/s"))) << tipOf("edtV_S").toStdString();
    EXPECT_TRUE(tipOf("trkV_S").contains(QStringLiteral("0,5 a 25 l/s")));
}

// F1 shows the help of the control with the focus, beside it.
TEST_F(Help, F1ShowsTheFocusedControlsHelp) {
    openPage("lblMnuEntrada");
    QTest::mouseClick(&widget<QCheckBox>("chkQ_CF_E"), Qt::LeftButton);
    typeInto("edtQ_CF_E", "2");
    press(Qt::Key_F1);
    QWidget* shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QWhatsThat")) shown = w;
        return shown != nullptr;
    }));
    EXPECT_EQ(helpOf(QApplication::focusWidget()), tipOf("edtQ_CF_E"));
    QWhatsThis::hideText();
}

// A screen reader speaks the help as plain text: the accessible description of a box, a button, a
// slider and an editor's line edit, without the tooltip's tags.
TEST_F(Help, TheScreenReaderHearsTheHelpWithoutTags) {
    const vorn::ControlHelp ph = *vorn::controlHelp(form(), "edtQ_PH_E");
    const QString spoken = helpSpeech(ph);
    EXPECT_FALSE(spoken.contains(u'<')) << spoken.toStdString();
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("pH, Entrada. Unidade: ") + QString::fromStdString(ph.unit) + u'.'))
        << spoken.toStdString();
    EXPECT_FALSE(spoken.contains(QStringLiteral(".."))) << spoken.toStdString();
    QAccessibleInterface* editor =
        QAccessible::queryAccessibleInterface(widget<ValueEditorWidget>("edtQ_PH_E").lineEdit());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(QAccessible::Description).toStdString(), spoken.toStdString());
    for (const char* name : {"trkQ_PH_E", "chkQ_QH_E", "btnAdicionaIntervalo"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&widget<QWidget>(name));
        ASSERT_NE(control, nullptr);
        const QString description = control->text(QAccessible::Description);
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(description.contains(u'<')) << description.toStdString();
    }
}

// Ajuda: the three windows of the program's own text, and "O que é isto?".
TEST_F(Help, TheHelpMenuOpensItsWindows) {
    QMenu& menu = window().help().menu();
    QStringList entries;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) entries << a->text();
    EXPECT_EQ(entries, (QStringList{"&Como ler o VORN", "&Atalhos do teclado", "O que é &isto?", "&Sobre o VORN"}));
    const QString read = window().help().showHowToRead().findChild<QTextBrowser*>()->toPlainText();
    for (const char* term : {"Z", "Qe", "Qs", "Qr", "VORNi", "CAD", "CAIe", "CAIs", "VORNt", "CAAs", "CAAe", "0,454", "0,558"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(term))) << term;
    const QString keys = window().help().showShortcuts().findChild<QTextBrowser*>()->toPlainText();
    for (const auto& s : kShortcuts) EXPECT_TRUE(keys.contains(QString::fromUtf8(s.keys))) << s.keys;
    const QString about = window().help().showAbout().findChild<QTextBrowser*>()->toPlainText();
    for (const char* term : {"Licença MIT", "Qt ", "nlohmann/json", "libxlsxwriter", "libcsv"})
        EXPECT_TRUE(about.contains(QString::fromUtf8(term))) << term;
    for (QDialog* d : window().findChildren<QDialog*>()) d->close();
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the pages, past the disabled ".: Reuso"; F6 goes back to
// the open page's menu entry, where the arrow keys move between the entries.
TEST_F(Help, KeysMoveBetweenThePages) {
    window().setFocus();
    const auto page = [&] { return form().pgControle().activePage(); };
    const std::vector<std::string> forward{"tabConfig", "tabQ_E", "tabQ_S", "tabResultados", "tabPeriodos", "tabDiagrama"};
    for (const auto& expected : forward) {
        press(Qt::CTRL | Qt::Key_Tab);
        EXPECT_EQ(page(), expected);
    }
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(page(), "tabPeriodos");
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(page(), "tabResultados");
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(page(), "tabQ_S");
    // The page took the focus at its first stop; F6 puts it on ".: Saída".
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "dxCheckbox1");  // its pH is off
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "lblMnuSaida");
    press(Qt::Key_Down);  // ".: Reuso" is disabled
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "lblMnuCalculos");
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "lblMnuEntrada");
    EXPECT_EQ(page(), "tabQ_S");  // the arrows open nothing
    press(Qt::Key_Return);
    EXPECT_EQ(page(), "tabQ_E");
}

// Delete on the grid deletes the selected period, as "Excluir" does; the grid keeps the focus.
TEST_F(Help, DeleteOnTheGridDeletesTheSelectedPeriod) {
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&widget<QAbstractButton>("btnAdicionaIntervalo"), Qt::LeftButton);
    openPage("lblMnuIntervalos");
    QWidget& grid = widget<QWidget>("grdPeriodos");
    grid.setFocus(Qt::TabFocusReason);
    periods().grdPeriodos.select(2);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(periods().periodCount(), 2);
    EXPECT_EQ(periods().grdPeriodos.row(2)[0], "3");  // the second is gone
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(periods().periodCount(), 0);
    QTest::keyClick(&grid, Qt::Key_Delete);  // nothing left: nothing happens
    EXPECT_EQ(periods().periodCount(), 0);
}

// The name typed on ".: Configurar" is the title's; cleared, the title names the sample installation.
TEST_F(Help, TheInstallationsNameIsTheTitles) {
    openPage("lblMnuConfigurar");
    auto& name = widget<QLineEdit>("edtInstalacao");
    name.setFocus();
    QTest::keyClicks(&name, QStringLiteral("Planta Norte"));  // typed key by key
    const QString title = QString::fromStdString(form().lblTitulo1().caption());
    EXPECT_TRUE(title.startsWith(QStringLiteral("Planta Norte. VORNi: 0,"))) << title.toStdString();
    EXPECT_TRUE(window().modified());
    name.selectAll();
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_TRUE(QString::fromStdString(form().lblTitulo1().caption()).startsWith(QStringLiteral("Sistema de Exemplo. VORNi: 0,")));
    EXPECT_FALSE(window().modified());
}

// The question about unsaved work answered Cancelar gives the focus back to the
// control that had it; after Novo the new form's control takes it, or, on a page no longer open,
// the open page's menu entry.
TEST_F(Help, TheFocusComesBackAfterTheUnsavedQuestionAndNovo) {
    openPage("lblMnuConfigurar");
    auto& name = widget<QLineEdit>("edtInstalacao");
    name.setFocus();
    QTest::keyClicks(&name, QStringLiteral("Norte"));
    {
        const ModalAnswers answers({ModalAnswers::Button{"Cancelar"}});
        window().findChild<QAction*>("Novo1")->trigger();
    }
    // The window's focus widget, which has the focus once the window is active again.
    EXPECT_EQ(window().focusWidget(), &name);
    {
        const ModalAnswers answers({ModalAnswers::Button{"Não salvar"}});
        window().findChild<QAction*>("Novo1")->trigger();
    }
    ASSERT_NE(window().focusWidget(), nullptr);
    EXPECT_EQ(window().focusWidget()->objectName(), "lblMnuDiagrama");  // the fresh session opens there
    openPage("lblMnuDiagrama");
    widget<QWidget>("btnAdicionaIntervalo").setFocus(Qt::TabFocusReason);
    window().findChild<QAction*>("Novo1")->trigger();  // nothing to ask
    ASSERT_NE(window().focusWidget(), nullptr);
    EXPECT_EQ(window().focusWidget()->objectName(), "btnAdicionaIntervalo");
}

}  // namespace
}  // namespace vorn::ui::testing
