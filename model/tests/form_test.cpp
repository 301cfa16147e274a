// The form's wiring over all its groups, and the rules of the cycle that a script cannot reach:
// the busy guard and the way out by an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form.h"
#include "form_test_access.h"
#include "text.h"
#include "user_action.h"
#include "user_input.h"

namespace vorn {
namespace {

class ShownForm : public ::testing::Test {
protected:
    ShownForm() { form.FormShow(); }
    Form form{'.', "1.2.3"};
};

TEST(FormRegistry, EveryTableNameFindsAControlOfItsKind) {
    Form form;
    for (const auto& s : kSlots) {
        SCOPED_TRACE(s.code);
        EXPECT_NE(form.findAs<Label>(s.groupBox), nullptr);
        EXPECT_EQ(form.find(s.groupBox)->tag(), s.code);
        EXPECT_NE(form.findAs<Label>(s.zLabel), nullptr);
        EXPECT_NE(form.findAs<Slider>(s.slider), nullptr);
        EXPECT_NE(form.findAs<ValueEditor>(s.editor), nullptr);
        EXPECT_NE(form.findAs<CheckBox>(s.enabledBox), nullptr);
        EXPECT_NE(form.findAs<CheckBox>(s.sensorBox), nullptr);
        EXPECT_NE(form.findAs<Button>(s.configButton), nullptr);
    }
    for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf, Flow::Ve, Flow::Vs, Flow::Vr}) {
        const FlowRow& row = flowRow(f);
        SCOPED_TRACE(row.editor);
        EXPECT_EQ(form.find(row.groupBox)->tag(), 0);
        EXPECT_NE(form.findAs<Slider>(row.slider), nullptr);
        EXPECT_NE(form.findAs<ValueEditor>(row.editor), nullptr);
        if (row.sensorBox) {
            EXPECT_NE(form.findAs<CheckBox>(row.sensorBox), nullptr);
        }
    }
    EXPECT_EQ(form.find("edtTimer"), nullptr);  // the periods page adds it
    EXPECT_THROW(form.add(form.lblTitulo1()), std::logic_error);
}

TEST_F(ShownForm, EverySlotsEditorAndSliderFollowEachOther) {
    for (const auto& s : kSlots) {
        SCOPED_TRACE(s.code);
        SlotControls& slot = form.slot(s.code);
        if (!slot.enabledBox.checked()) slot.enabledBox.click();
        ASSERT_TRUE(slot.editor.enabled());
        slot.slider.slide(s.sliderMin + 1);
        EXPECT_EQ(slot.editor.value(), (s.sliderMin + 1) / 100.0);
        slot.editor.type("3");
        EXPECT_EQ(slot.slider.position(), std::clamp(300, s.sliderMin, s.sliderMax));
        EXPECT_EQ(form.tc().shownCode(), s.code);
        EXPECT_EQ(slot.zLabel.caption(), "Z: " + format3(slot.editor.tag() / 1000.0L, '.'));
        slot.sensorBox.click();  // the common steps alone
        EXPECT_FALSE(form.state().busy);
    }
}

TEST_F(ShownForm, EveryFlowsEditorAndSliderFollowEachOther) {
    // Ve last: a low entry flow lowers the maximum of the exit flow.
    for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf, Flow::Vs, Flow::Vr, Flow::Ve}) {
        FlowControls& flow = form.flow(f);
        SCOPED_TRACE(flow.row.editor);
        flow.slider.slide(flow.slider.minValue() + 1);
        EXPECT_EQ(flow.editor.value(), (flow.slider.minValue() + 1) / 100.0);
        EXPECT_EQ(form.tc().shownCode(), 0);
        flow.editor.type(format2(flow.editor.minValue(), '.'));
        EXPECT_EQ(flow.slider.position(), flow.slider.minValue());
    }
}

TEST_F(ShownForm, TheChartPanelsPageIsToldOnlyWhenAStreamPageTakesIt) {
    std::vector<std::string> pages;
    const Subscription view = form.addPnlGraficoPageObserver([&] { pages.push_back(form.pnlGraficoPage()); });
    for (const Page p : {Page::Saida, Page::Saida, Page::Resultados, Page::Entrada, Page::Config})
        form.menuLabel(p).click();
    EXPECT_EQ(pages, (std::vector<std::string>{"tabQ_S", "tabQ_E"}));
}

TEST_F(ShownForm, AChangeWhileBusyChangesNothing) {
    const std::string title = form.lblTitulo1().caption();
    FormTestAccess::state(form).busy = true;
    form.slot(10).slider.slide(5000);
    EXPECT_EQ(form.slot(10).editor.text(), "0.00");
    EXPECT_EQ(form.slot(10).zLabel.caption(), "Z: 1.000");
    EXPECT_EQ(form.lblTitulo1().caption(), title);
    EXPECT_TRUE(form.state().busy);
}

// The exit flow's range ends at the entry flow; a value typed above it stays as typed, and counts,
// until the editor leaves: no recalculation of its own or of another control cuts it before.
TEST_F(ShownForm, TheExitFlowTypedAboveTheEntryFlowKeepsItsTextUntilItLeaves) {
    UserInput input(form.focus());
    ValueEditor& vs = form.flow(Flow::Vs).editor;
    EXPECT_TRUE(input.type(vs, "40").empty());
    EXPECT_EQ(vs.maxValue(), 10);
    EXPECT_EQ(vs.text(), "40");
    EXPECT_EQ(form.flowLabel(Stream::Exit).caption(), " Vazão de Saída (l/s), V = 40.000");
    // Recalculations that take no focus: the chart's click on its slot, a slider set by the program.
    form.tcMouseDown(50);
    form.flow(Flow::Vd).slider.setPosition(2000);
    EXPECT_EQ(vs.text(), "40");
    EXPECT_TRUE(input.commitEdit().empty());
    EXPECT_EQ(vs.text(), "10.00");
    EXPECT_EQ(form.flowLabel(Stream::Exit).caption(), " Vazão de Saída (l/s), V = 10.000");
}

// 2 × Ve does not fit the double bound of the reuse flow: the cycle ends there by an overflow.
TEST_F(ShownForm, AFaultEndsTheCycleKeepsItsChangesAndClearsTheBusyFlag) {
    const std::string title = form.lblTitulo1().caption();
    const auto error = runUserAction([&] { form.flow(Flow::Ve).editor.type("1" + std::string(308, '0')); });
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, kOverflow);
    EXPECT_FALSE(form.state().busy);
    EXPECT_EQ(form.flow(Flow::Ve).slider.position(), 40000);  // moved before the fault
    EXPECT_EQ(form.lblTitulo1().caption(), title);              // after it
    EXPECT_FALSE(runUserAction([&] { form.flow(Flow::Ve).editor.type("12"); }));
    EXPECT_EQ(form.flowLabel(Stream::Entry).caption(), " Vazão de Entrada (l/s), V = 12.000");
}

// The Z axis is automatic until a curve is shown; from then on it runs to 1.1, a little above
// the largest Z, whatever the curve.
TEST(FormChart, ZAxisRunsToOnePointOneOnceACurveIsShown) {
    Form form;
    EXPECT_EQ(form.tc().axisMaximum(), 0);
    form.FormShow();
    EXPECT_EQ(form.tc().axisMaximum(), 1.1);
}

TEST(FormCaption, NamesTheVersionOrItsAbsence) {
    EXPECT_EQ(Form::caption("0.8.5"), "Simulador VORN. Versão 0.8.5");
    EXPECT_EQ(Form::caption(""), "Simulador VORN. Versão <inget versionsnr>");
}

}  // namespace
}  // namespace vorn
