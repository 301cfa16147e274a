#include "actions.h"

namespace vorn::scenario {

namespace {

// An action that moves no focus: it ends in at most one error box.
template <typename Action>
ErrorBoxes alone(Action&& action) {
    ErrorBoxes boxes;
    runUserStep(boxes, std::forward<Action>(action));
    return boxes;
}

}  // namespace

ValueEditor& Actions::editor(std::string_view name) const {
    return controlAs<ValueEditor>(window_.form, name, "value editor");
}

ErrorBoxes Actions::show() {
    return alone([&] { window_.form.FormShow(); });
}

ErrorBoxes Actions::slide(std::string_view name, std::int64_t position) {
    return input_.slide(controlAs<Slider>(window_.form, name, "slider"), position);
}

ErrorBoxes Actions::type(std::string_view name, std::string_view text) { return input_.type(editor(name), text); }

ErrorBoxes Actions::up(std::string_view name) { return input_.step(editor(name), true); }

ErrorBoxes Actions::down(std::string_view name) { return input_.step(editor(name), false); }

ErrorBoxes Actions::leave(std::string_view name) { return input_.leave(editor(name)); }

ErrorBoxes Actions::click(std::string_view name) {
    Control& control = controlAs<Control>(window_.form, name, "control");
    if (auto* box = dynamic_cast<CheckBox*>(&control)) return input_.click(*box);
    if (auto* button = dynamic_cast<Button*>(&control)) return input_.click(*button);
    if (auto* label = dynamic_cast<MenuLabel*>(&control)) return input_.click(*label);
    throw ScriptError("'" + std::string(name) + "' cannot be clicked");
}

ErrorBoxes Actions::select(int row) { return window_.periods.selectRow(input_, row); }

ErrorBoxes Actions::tick(std::string_view name) {
    Timer& timer = controlAs<Timer>(window_.form, name, "timer");
    return alone([&] { timer.tick(); });
}

ErrorBoxes Actions::chart(double xValue) {
    return alone([&] { window_.form.tcMouseDown(xValue); });
}

}  // namespace vorn::scenario
