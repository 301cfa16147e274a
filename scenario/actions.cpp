#include "actions.h"

#include "user_action.h"

namespace vorn::scenario {

ValueEditor& Actions::editor(std::string_view name) const {
    return controlAs<ValueEditor>(window_.form, name, "value editor");
}

ErrorBox Actions::show() {
    return runUserAction([&] { window_.form.FormShow(); });
}

ErrorBox Actions::slide(std::string_view name, std::int64_t position) {
    Slider& slider = controlAs<Slider>(window_.form, name, "slider");
    return runUserAction([&] { slider.slide(position); });
}

ErrorBox Actions::type(std::string_view name, std::string_view text) {
    ValueEditor& e = editor(name);
    return runUserAction([&] { e.type(text); });
}

ErrorBox Actions::up(std::string_view name) {
    ValueEditor& e = editor(name);
    return runUserAction([&] { e.stepUp(); });
}

ErrorBox Actions::down(std::string_view name) {
    ValueEditor& e = editor(name);
    return runUserAction([&] { e.stepDown(); });
}

ErrorBox Actions::leave(std::string_view name) {
    ValueEditor& e = editor(name);
    return runUserAction([&] { e.leave(); });
}

ErrorBox Actions::click(std::string_view name) {
    Control& control = controlAs<Control>(window_.form, name, "control");
    if (auto* box = dynamic_cast<CheckBox*>(&control)) return runUserAction([&] { box->click(); });
    if (auto* button = dynamic_cast<Button*>(&control)) return runUserAction([&] { button->click(); });
    if (auto* label = dynamic_cast<MenuLabel*>(&control)) return runUserAction([&] { label->click(); });
    throw ScriptError("'" + std::string(name) + "' cannot be clicked");
}

ErrorBox Actions::select(int row) {
    PeriodsPage& periods = window_.periods;
    if (row < 1 || row > periods.periodCount()) return std::nullopt;
    return runUserAction([&] { periods.grdPeriodos.select(row); });
}

ErrorBox Actions::tick(std::string_view name) {
    Timer& timer = controlAs<Timer>(window_.form, name, "timer");
    return runUserAction([&] { timer.tick(); });
}

ErrorBox Actions::chart(double xValue) {
    return runUserAction([&] { window_.form.tcMouseDown(xValue); });
}

}  // namespace vorn::scenario
