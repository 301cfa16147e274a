// After start-up the widgets show what the form holds.
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <optional>
#include <QStackedWidget>

#include "chart_view.h"
#include "look.h"
#include "styled_label.h"
#include "version.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

using StartUp = WindowTest;

TEST_F(StartUp, CaptionCarriesTheBuildVersion) {
    EXPECT_EQ(window().windowTitle().toStdString(), "Simulador VORN. Versão " + vorn::buildVersion());
    EXPECT_FALSE(vorn::buildVersion().empty());
}

TEST_F(StartUp, LabelsShowTheFormsTexts) {
    const char* const labels[] = {"lblTitulo1", "lblTitulo2", "lblQ_E",    "lblQ_S",    "lblQ_Reuso", "lblV_e",
                                  "lblV_S",     "lblV_Reuso", "rmLabel4", "rmLabel13", "rmLabel17",  "lblGrafico"};
    for (const char* name : labels) {
        SCOPED_TRACE(name);
        EXPECT_EQ(widget<StyledLabel>(name).text().toStdString(), form().findAs<vorn::Label>(name)->caption());
    }
    // The three slots enabled at start have their Z; the results are filled in.
    for (const char* z : {"rmLabel4", "rmLabel13", "rmLabel17"})
        EXPECT_TRUE(widget<StyledLabel>(z).text().startsWith("Z: ")) << z;
    EXPECT_TRUE(widget<StyledLabel>("lblTitulo1").text().startsWith("Sistema de Exemplo. VORNi: "));
    EXPECT_EQ(widget<StyledLabel>("lblTitulo1").textColour(), toQColor(form().lblTitulo1().colour()));
    EXPECT_EQ(widget<StyledLabel>("lblQ_E").background(), toQColor(0xFFFBF0));
    EXPECT_EQ(widget<StyledLabel>("lblQ_S").textColour(), toQColor(0xFF0000));
}

TEST_F(StartUp, DiagramPageShownWithoutTabs) {
    EXPECT_EQ(window().pages().currentWidget()->objectName(), "tabDiagrama");
    EXPECT_FALSE(window().tabs().isVisible());
    EXPECT_FALSE(window().chart().isVisible());
    EXPECT_EQ(window().chartPanel().parentWidget()->objectName(), "tabQ_E");
}

TEST_F(StartUp, MenuShowsTheDiagramEntrySelected) {
    struct Entry {
        const char* name;
        int left;
        vorn::Colour background;  // 0xRRGGBB as written, not the program's constant
        bool enabled;
    };
    const Entry entries[] = {
        {"lblMnuDiagrama", 0, 0xFFFFFF, true},   {"lblMnuConfigurar", -1, 0xA6CAF0, true},
        {"lblMnuEntrada", -1, 0xA6CAF0, true},   {"lblMnuSaida", -1, 0xA6CAF0, true},
        {"lblMnuReuso", -1, 0xA6CAF0, false},    {"lblMnuCalculos", -1, 0xA6CAF0, true},
        {"lblMnuIntervalos", -1, 0xA6CAF0, true},
    };
    int top = 0;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        auto& label = widget<StyledLabel>(entry.name);
        EXPECT_EQ(label.geometry(), QRect(entry.left, top, 129, 25));
        EXPECT_EQ(label.background(), toQColor(entry.background));
        EXPECT_EQ(label.isEnabled(), entry.enabled);
        top += 24;
    }
    EXPECT_EQ(widget<StyledLabel>("pnlBranco").geometry(), QRect(126, 1, 4, 23));
}

TEST_F(StartUp, WidgetsAreShownAsTheirControlsSay) {
    // Every widget that mirrors a control is hidden exactly when the control is; the labels that
    // the layout adds are never hidden.
    int checked = 0;
    for (QWidget* w : window().findChildren<QWidget*>()) {
        const vorn::Control* control = form().find(w->objectName().toStdString());
        if (!control && !qobject_cast<StyledLabel*>(w)) continue;
        EXPECT_EQ(w->isHidden(), control && !control->visible()) << w->objectName().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 250);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_TRUE(!w->isVisible() || w == &window());
}

TEST(Window, OpensMaximisedAndRestoredKeepsItsLaidOutSizeAndCanBeMaximisedAgain) {
    TfrmPrincipal window('.');
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.frameGeometry().size(), window.screen()->availableGeometry().size());
    // The title bar: the system menu, the minimise and maximise buttons and the system menu's close
    // button.
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);  // only the buttons named here
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    // Restored: the client area as laid out, no smaller; a window that may grow, as a window
    // manager maximises only such a window.
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    EXPECT_EQ(window.centralWidget()->width(), 1003);
    EXPECT_EQ(window.centralWidget()->height() + window.statusBar()->height(), 722);
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_GT(window.maximumSize().height(), window.size().height());
    window.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    EXPECT_TRUE(window.maximumSize().expandedTo(window.screen()->availableGeometry().size()) == window.maximumSize());
}

// On a 1366 × 768 screen the window restored from maximised fits the screen with its frame, the
// status bar in sight, and can be maximised again.
TEST(SmallScreen, RestoredWindowFitsTheScreenWithItsStatusBar) {
    TfrmPrincipal window('.');
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.screen()->availableGeometry().size(), QSize(1366, 768));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
    const QRect status(window.statusBar()->mapToGlobal(QPoint(0, 0)), window.statusBar()->size());
    EXPECT_TRUE(screen.contains(status));
    EXPECT_TRUE(window.statusBar()->isVisible());
    EXPECT_EQ(window.centralWidget()->width(), 1003);
    window.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    EXPECT_TRUE(window.maximumSize().expandedTo(screen.size()) == window.maximumSize());
}

// Restored from maximised, the window comes back centred on the screen it is on, which need not
// be the primary one.
TEST(SecondScreen, RestoredWindowComesBackCentredOnItsOwnScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) GTEST_SKIP() << "one screen only";
    QScreen* second = screens[1];
    ASSERT_NE(second, QGuiApplication::primaryScreen());
    TfrmPrincipal window('.');
    window.setScreen(second);
    window.move(second->geometry().topLeft());
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.screen(), second);
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    const QPoint off = window.frameGeometry().center() - second->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 40) << off.x() << "," << off.y();  // the frame's own margins
}

// Where the pages put their controls: each widget's rectangle within the one named, with its
// page open (a hidden page is laid out when it is first shown). A width or height of 0 is not
// checked.
TEST_F(StartUp, ControlsStandWhereThePagesLayThemOut) {
    struct Case {
        const char* menuLabel;
        const char* widget;
        const char* within;
        QRect place;
    };
    const int column = 874 - 328;  // a stream page beside the chart panel: the slot groups and labels
    const Case cases[] = {
        {"lblMnuDiagrama", "lblMnuDiagrama", "pnlEsquerdo", {0, 0, 129, 25}},
        {"lblMnuDiagrama", "lblMnuConfigurar", "pnlEsquerdo", {-1, 24, 129, 25}},
        {"lblMnuDiagrama", "lblMnuIntervalos", "pnlEsquerdo", {-1, 144, 129, 25}},
        {"lblMnuDiagrama", "btnAdicionaIntervalo", "pnlEsquerdo", {1, 175, 125, 40}},
        {"lblMnuEntrada", "grpPH_E", "tabQ_E", {0, 0, column, 45}},
        {"lblMnuEntrada", "grpN_VQ", "tabQ_E", {0, 405, column, 45}},
        {"lblMnuEntrada", "lblQ_PH_E", "grpPH_E", {263, 20, 0, 0}},
        {"lblMnuEntrada", "edtQ_PH_E", "grpPH_E", {3, 20, 0, 0}},
        {"lblMnuEntrada", "trkQ_PH_E", "grpPH_E", {63, 15, 200, 25}},
        {"lblMnuEntrada", "chkQ_QH_E", "grpPH_E", {320, 20, 0, 0}},
        {"lblMnuEntrada", "dxCheckbox9", "grpPH_E", {400, 20, 0, 0}},
        {"lblMnuEntrada", "dxButton2", "grpPH_E", {472, 20, 0, 0}},
        {"lblMnuEntrada", "edtV_E", "grpV_E", {3, 20, 80, 0}},
        {"lblMnuEntrada", "trkV_E", "grpV_E", {90, 15, 0, 0}},
        {"lblMnuEntrada", "dxCheckbox2", "grpV_E", {400, 20, 0, 0}},
        {"lblMnuEntrada", "dxButton11", "grpV_E", {472, 20, 0, 0}},
        {"lblMnuEntrada", "lblQ_E", "tabQ_E", {0, 468, column, 30}},
        {"lblMnuEntrada", "grpV_E", "tabQ_E", {0, 506, column, 45}},
        {"lblMnuEntrada", "lblV_e", "tabQ_E", {0, 556, column, 30}},
        {"lblMnuEntrada", "pnlGrafico", "tabQ_E", {874 - 328, 0, 328, 0}},
        {"lblMnuSaida", "GroupBox2", "tabQ_S", {0, 0, column, 45}},
        {"lblMnuSaida", "lblQ_S", "tabQ_S", {0, 468, column, 30}},
        {"lblMnuSaida", "pnlGrafico", "tabQ_S", {874 - 328, 0, 328, 0}},
        {"lblMnuCalculos", "pnlResultados", "tabResultados", {0, 0, 874, 419}},
        {"lblMnuCalculos", "rmLabel1", "pnlResultados", {0, 0, 874, 23}},
        {"lblMnuCalculos", "lbxVORNi", "pnlResultados", {5, 32, 350, 295}},
        {"lblMnuCalculos", "lbxVORNt", "pnlResultados", {355, 32, 350, 295}},
        {"lblMnuIntervalos", "btnExcluir", "tabPeriodos", {874 - 158 + 10, 3, 141, 29}},
        {"lblMnuConfigurar", "GroupBox1", "tabConfig", {0, 0, 874, 120}},
        {"lblMnuConfigurar", "GroupBox22", "tabConfig", {0, 120, 874, 57}},
        {"lblMnuConfigurar", "chkReuso", "GroupBox22", {8, 16, 0, 0}},
        {"lblMnuConfigurar", "GroupBox24", "tabConfig", {0, 177, 874, 57}},
        {"lblMnuConfigurar", "chkIntervalos", "GroupBox24", {8, 15, 0, 0}},
        {"lblMnuConfigurar", "edtQd", "rmPanel7", {70, 5, 90, 19}},
        {"lblMnuConfigurar", "trkQd", "rmPanel7", {160, 3, 247, 30}},
        {"lblMnuConfigurar", "edtTimer", "tabConfig", {296, 120 + 57 + 15, 90, 19}},
        {"lblMnuConfigurar", "btnIniciaTimer", "tabConfig", {394, 120 + 57 + 15, 95, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        openPage(c.menuLabel);
        QWidget& w = widget<QWidget>(c.widget);
        QWidget& within = widget<QWidget>(c.within);
        ASSERT_TRUE(within.isAncestorOf(&w) || &within == w.parentWidget());
        EXPECT_EQ(w.mapTo(&within, QPoint(0, 0)), c.place.topLeft());
        if (c.place.width() > 0) {
            EXPECT_EQ(w.width(), c.place.width());
        }
        if (c.place.height() > 0) {
            EXPECT_EQ(w.height(), c.place.height());
        }
    }
}

// The labels' fonts and colours: Verdana at the pixel size, bold or not, text on background
// (an invalid background is none of its own). The colours are written out as 0xRRGGBB, not taken
// from the program's constants, so that a changed constant shows.
TEST_F(StartUp, LabelsHaveTheirFontsAndColours) {
    struct Case {
        const char* label;
        int pixels;
        bool bold;
        vorn::Colour text;
        std::optional<vorn::Colour> background;
        Border border;
    };
    const Case cases[] = {
        {"lblMnuDiagrama", 17, true, 0x000000, 0xFFFFFF, Border::Single},
        {"lblMnuSaida", 17, true, 0x000000, 0xA6CAF0, Border::Single},
        {"lblTitulo1", 16, true, 0x008000, std::nullopt, Border::None},
        {"lblQ_PH_E", 11, true, 0x000000, std::nullopt, Border::None},
        {"lblQ_E", 16, true, 0x0000FF, 0xFFFBF0, Border::Single},
        {"lblV_e", 16, true, 0x0000FF, 0xFFFBF0, Border::Single},
        {"lblQ_S", 16, true, 0xFF0000, 0xC0DCC0, Border::Single},
        {"lblV_Reuso", 16, true, 0xFF0000, 0xC0DCC0, Border::Single},
        {"rmLabel1", 16, true, 0x000080, std::nullopt, Border::Single},
        {"lblGrafico", 12, true, 0x000080, std::nullopt, Border::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto& label = widget<StyledLabel>(c.label);
        EXPECT_EQ(label.font().families().value(0), "Verdana");
        EXPECT_EQ(label.font().pixelSize(), c.pixels);
        EXPECT_EQ(label.font().bold(), c.bold);
        EXPECT_EQ(label.textColour(), toQColor(c.text));
        EXPECT_EQ(label.background(), c.background ? toQColor(*c.background) : QColor());
        EXPECT_EQ(label.border(), c.border);
    }
    for (const char* list : {"lbxVORNi", "lbxVORNt"}) {
        SCOPED_TRACE(list);
        const auto& w = widget<QListWidget>(list);
        EXPECT_EQ(w.font().pixelSize(), 13);
        EXPECT_TRUE(w.font().bold());
        EXPECT_EQ(w.palette().color(QPalette::Text), toQColor(0x000080));
        EXPECT_EQ(w.frameShape(), QFrame::NoFrame);
    }
}

TEST_F(StartUp, ClientAreaAsLaidOut) {
    EXPECT_EQ(window().centralWidget()->width(), 1003);
    EXPECT_EQ(window().centralWidget()->height() + window().statusBar()->height(), 722);
    EXPECT_EQ(widget<QWidget>("pnlTopo").height(), 62);
    EXPECT_EQ(widget<QWidget>("pnlEsquerdo").width(), 127);
    EXPECT_EQ(widget<QWidget>("tabDiagrama").width(), 874);
    EXPECT_EQ(widget<QWidget>("Image1").size(), QSize(874, 385));
}

}  // namespace

}  // namespace vorn::ui::testing
