/*
 * Turns a control's name into the control and runs one user action on it. The name is resolved
 * before the action starts, so an unknown name or a wrong kind leaves as a ScriptError and not as
 * an error box. Editor, slider and click actions share one input_, built on the form's focus,
 * while showing and charting call the form's handler through alone().
 */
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

ValueEditor& editorNamed(const Form& form, std::string_view name) {
    return controlAs<ValueEditor>(form, name, "value editor");
}

Slider& sliderNamed(const Form& form, std::string_view name) { return controlAs<Slider>(form, name, "slider"); }

Timer& timerNamed(const Form& form, std::string_view name) { return controlAs<Timer>(form, name, "timer"); }

Control& clickableNamed(const Form& form, std::string_view name) {
    Control& control = controlAs<Control>(form, name, "control");
    // controlAs has already thrown for a name that no control has, so the error below means an
    // existing control of another kind.
    if (dynamic_cast<CheckBox*>(&control) || dynamic_cast<Button*>(&control) || dynamic_cast<MenuLabel*>(&control))
        return control;
    throw ScriptError("'" + std::string(name) + "' cannot be clicked");
}

ErrorBoxes Actions::show() {
    return alone([&] { window_.form.FormShow(); });
}

ErrorBoxes Actions::slide(std::string_view name, std::int64_t position) {
    return input_.slide(sliderNamed(window_.form, name), position);
}

ErrorBoxes Actions::type(std::string_view name, std::string_view text) { return input_.type(editorNamed(window_.form, name), text); }

ErrorBoxes Actions::up(std::string_view name) { return input_.step(editorNamed(window_.form, name), true); }

ErrorBoxes Actions::down(std::string_view name) { return input_.step(editorNamed(window_.form, name), false); }

ErrorBoxes Actions::leave(std::string_view name) { return input_.leave(editorNamed(window_.form, name)); }

ErrorBoxes Actions::enter(std::string_view name) { return input_.enter(editorNamed(window_.form, name)); }

ErrorBoxes Actions::click(std::string_view name) {
    Control& control = clickableNamed(window_.form, name);
    if (auto* box = dynamic_cast<CheckBox*>(&control)) return input_.click(*box);
    if (auto* button = dynamic_cast<Button*>(&control)) return input_.click(*button);
    // clickableNamed lets through three kinds only, so what is neither check box nor button is a
    // MenuLabel and the unchecked cast holds. A kind added there needs its own branch here.
    return input_.click(static_cast<MenuLabel&>(control));
}

ErrorBoxes Actions::select(int row) { return window_.periods.selectRow(input_, row); }

ErrorBoxes Actions::tick(std::string_view name) { return window_.periods.tick(timerNamed(window_.form, name)); }

ErrorBoxes Actions::chart(double xValue) {
    return alone([&] { window_.form.tcMouseDown(xValue); });
}

}  // namespace vorn::scenario
