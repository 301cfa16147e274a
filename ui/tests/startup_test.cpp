// After start-up the widgets show what the form holds.
#include <QApplication>
#include <QStatusBar>
#include <QTabBar>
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
    EXPECT_EQ(widget<StyledLabel>("lblTitulo1").textColour(), toQColor(form().lblTitulo1.colour()));
    EXPECT_EQ(widget<StyledLabel>("lblQ_E").background(), toQColor(vorn::kCream));
    EXPECT_EQ(widget<StyledLabel>("lblQ_S").textColour(), toQColor(vorn::kRed));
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
        vorn::Colour background;
        bool enabled;
    };
    const Entry entries[] = {
        {"lblMnuDiagrama", 0, vorn::kWhite, true},       {"lblMnuConfigurar", -1, vorn::kSkyBlue, true},
        {"lblMnuEntrada", -1, vorn::kSkyBlue, true},     {"lblMnuSaida", -1, vorn::kSkyBlue, true},
        {"lblMnuReuso", -1, vorn::kSkyBlue, false},      {"lblMnuCalculos", -1, vorn::kSkyBlue, true},
        {"lblMnuIntervalos", -1, vorn::kSkyBlue, true},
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
