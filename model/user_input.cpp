/*
 * Wraps each kind of input in a closure for actOn, which settles the focus and then runs it as a
 * guarded step. A menu entry and a plain focus move bypass actOn and gather their boxes directly.
 */
#include "user_input.h"

namespace vorn {

ErrorBoxes UserInput::type(ValueEditor& editor, std::string_view text) {
    return actOn(editor, [&] { editor.type(text); });
}

ErrorBoxes UserInput::step(ValueEditor& editor, bool up) {
    return actOn(editor, [&] { up ? editor.stepUp() : editor.stepDown(); });
}

ErrorBoxes UserInput::leave(ValueEditor& editor) {
    // By now actOn has given the editor the focus, so taking it away makes the editor leave even
    // if it did not hold it before.
    return actOn(editor, [&] { focus_.moveTo(nullptr); });
}

ErrorBoxes UserInput::enter(ValueEditor& editor) {
    // Once it holds the focus, its edit is committed in place, as commitEditInPlace does.
    return actOn(editor, [&] { editor.leave(); });
}

ErrorBoxes UserInput::slide(Slider& slider, std::int64_t position) {
    return actOn(slider, [&] { slider.slide(position); });
}

ErrorBoxes UserInput::click(CheckBox& box) {
    return actOn(box, [&] { box.click(); });
}

ErrorBoxes UserInput::click(Button& button) {
    return actOn(button, [&] { button.click(); });
}

ErrorBoxes UserInput::click(MenuLabel& label) {
    ErrorBoxes boxes;
    if (!label.enabled()) return boxes;
    // The commit's boxes start the list, and the label's click runs even after a failed commit.
    boxes = commitEdit();
    runUserStep(boxes, [&] { label.click(); });
    return boxes;
}

ErrorBoxes UserInput::focus(Control* control) {
    ErrorBoxes boxes;
    runUserStep(boxes, [&] { focus_.moveTo(control); });
    return boxes;
}

ErrorBoxes UserInput::commitEdit() { return focus(nullptr); }

ErrorBoxes UserInput::commitEditInPlace() {
    ErrorBoxes boxes;
    // The cast is null for no holder as well as for a holder that is no editor; either way nothing
    // is committed.
    if (auto* editor = dynamic_cast<ValueEditor*>(focus_.holder())) runUserStep(boxes, [&] { editor->leave(); });
    return boxes;
}

}  // namespace vorn
