// The user's input to the form as the window delivers it, with the keyboard focus that it moves.
// Typing, the step buttons, a slider, a check box, a push button and a row of the periods grid take
// the focus; the chart, the timers and the main menu take none; a click on a menu entry takes it
// from the editor before the page switch, so that an edit is committed on the page it belongs to.
// An editor that loses the focus to another control leaves before the action on that control runs.
// An action on a disabled control does nothing and moves no focus.
//
// Each action returns the error boxes that it raised, in order: a fault of the leave is a box of
// its own, and the action still runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "focus.h"
#include "user_action.h"

namespace vorn {

class UserInput {
public:
    explicit UserInput(Focus& focus) : focus_(focus) {}

    ErrorBoxes type(ValueEditor& editor, std::string_view text);  // the whole text replaced
    ErrorBoxes step(ValueEditor& editor, bool up);                // an up or down button
    ErrorBoxes leave(ValueEditor& editor);                        // a click into the editor and out again
    ErrorBoxes enter(ValueEditor& editor);  // the Enter key: committed as leaving would, the focus kept
    ErrorBoxes slide(Slider& slider, std::int64_t position);
    ErrorBoxes click(CheckBox& box);
    ErrorBoxes click(Button& button);
    ErrorBoxes click(MenuLabel& label);

    // Any other action on a control that takes the focus (a row of the periods grid).
    // The editor that holds the focus leaves before the target takes it, so that a control the
    // leave's recalculation disables for a moment (the add-period button) still ends up with the
    // focus, as a click gives it in the window; a target that the leave left disabled does nothing.
    template <typename Action>
    ErrorBoxes actOn(Control& target, Action&& action) {
        ErrorBoxes boxes;
        if (!target.enabled()) return boxes;
        if (focus_.holder() != &target) {
            runUserStep(boxes, [&] { focus_.moveTo(nullptr); });
            if (!target.enabled()) return boxes;
        }
        runUserStep(boxes, [&] { focus_.moveTo(&target); });
        runUserStep(boxes, std::forward<Action>(action));
        return boxes;
    }

    // The focus moved by the user alone (a click into a control, the Tab key); nullptr for a
    // part of the window that takes no part in the form.
    ErrorBoxes focus(Control* control);

    // Commits the edit in progress: the focus goes to none, so the editor that held it leaves.
    ErrorBoxes commitEdit();
    // Commits the edit in progress with the focus left where it is: the editor that holds it
    // leaves as a focus loss would, and keeps the focus (the automatic capture records no value
    // still being typed).
    ErrorBoxes commitEditInPlace();

private:
    Focus& focus_;
};

}  // namespace vorn
