// A widget's view of its form control ends with whichever of the two goes first: a widget destroyed
// before its form is no longer written by the form's changes, and a form destroyed before its
// widgets leaves them nothing to take off. (Under AddressSanitizer a view that outlived its widget
// is a use after free.)
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QWidget>
#include <functional>
#include <memory>

#include "action_runner.h"
#include "binders.h"
#include "chart_view.h"
#include "main_form.h"
#include "menu_label_widget.h"
#include "periods_chart_view.h"
#include "periods_grid_view.h"
#include "slider_widget.h"
#include "styled_label.h"
#include "value_editor_widget.h"

namespace vorn::ui::testing {
namespace {

struct ViewCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(vorn::MainForm&, ActionRunner&)> make;
    std::function<void(vorn::MainForm&)> change;  // a change that the widget's view is told of
};

const ViewCase kViews[] = {
    {"bound label",
     [](vorn::MainForm& m, ActionRunner&) {
         auto label = std::make_unique<StyledLabel>();
         bindLabel(m.form.lblTitulo1(), *label, ShowCaption | ShowTextColour, Placement::Parent);
         return std::unique_ptr<QWidget>(std::move(label));
     },
     [](vorn::MainForm& m) { m.form.lblTitulo1().setCaption("outro"); }},
    {"bound check box",
     [](vorn::MainForm& m, ActionRunner& actions) {
         auto box = std::make_unique<QCheckBox>();
         bindCheckBox(m.form.chkReuso(), *box, actions);
         return std::unique_ptr<QWidget>(std::move(box));
     },
     [](vorn::MainForm& m) { m.form.chkReuso().setChecked(true); }},
    {"slider",
     [](vorn::MainForm& m, ActionRunner& actions) {
         return std::unique_ptr<QWidget>(std::make_unique<SliderWidget>(m.form.slot(10).slider, actions));
     },
     [](vorn::MainForm& m) { m.form.slot(10).slider.setPosition(500); }},
    {"value editor",
     [](vorn::MainForm& m, ActionRunner& actions) {
         return std::unique_ptr<QWidget>(std::make_unique<ValueEditorWidget>(m.form.slot(10).editor, actions));
     },
     [](vorn::MainForm& m) { m.form.slot(10).editor.setValue(5); }},
    {"menu label",
     [](vorn::MainForm& m, ActionRunner& actions) {
         return std::unique_ptr<QWidget>(
             std::make_unique<MenuLabelWidget>(m.form.menuLabel(vorn::Page::Saida), m.form, actions));
     },
     [](vorn::MainForm& m) { m.form.menuLabel(vorn::Page::Saida).setHovered(true); }},
    {"chart",
     [](vorn::MainForm& m, ActionRunner& actions) {
         return std::unique_ptr<QWidget>(std::make_unique<ChartView>(m.form, actions));
     },
     [](vorn::MainForm& m) { m.form.tc().setVisible(false); }},
    {"periods grid",
     [](vorn::MainForm& m, ActionRunner& actions) {
         return std::unique_ptr<QWidget>(std::make_unique<PeriodsGridView>(m.periods, actions));
     },
     [](vorn::MainForm& m) { m.periods.grdPeriodos.setVisible(false); }},
    {"periods chart",
     [](vorn::MainForm& m, ActionRunner&) {
         return std::unique_ptr<QWidget>(std::make_unique<PeriodsChartView>(m.form, m.periods));
     },
     [](vorn::MainForm& m) { m.periods.grdPeriodos.setVisible(true); }},
};

class ViewLifetime : public ::testing::Test {
protected:
    QWidget window;
    std::unique_ptr<vorn::MainForm> main = std::make_unique<vorn::MainForm>();
    ActionRunner actions{window, main->form.focus()};
};

TEST_F(ViewLifetime, AWidgetDestroyedBeforeItsFormIsNoLongerWritten) {
    for (const auto& view : kViews) {
        SCOPED_TRACE(view.name);
        std::unique_ptr<QWidget> widget = view.make(*main, actions);
        view.change(*main);
        widget.reset();
        view.change(*main);  // would write the widget that is gone
    }
}

TEST_F(ViewLifetime, AFormDestroyedBeforeItsWidgetsLeavesThemHarmless) {
    for (const auto& view : kViews) {
        SCOPED_TRACE(view.name);
        main = std::make_unique<vorn::MainForm>();
        actions.follow(main->form.focus());
        std::unique_ptr<QWidget> widget = view.make(*main, actions);
        main.reset();
        widget.reset();  // its view's subscription ends after the form's list
    }
}

}  // namespace
}  // namespace vorn::ui::testing
