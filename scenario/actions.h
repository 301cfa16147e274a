// The user's actions on the headless window, by control name: what the scenario runner's
// commands do, and what a fuzz target can drive. Each action runs as the window runs it, with the
// keyboard focus that it moves: an error that ends a handler is caught and returned as an error
// box's message, and a fault of the leave of the editor that lost the focus is a box of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "main_form.h"
#include "script.h"
#include "user_input.h"

namespace vorn::scenario {

// The named control as a T; a ScriptError when there is none of that kind.
template <typename T>
T& controlAs(const Form& form, std::string_view name, const char* kind) {
    if (T* c = form.findAs<T>(name)) return *c;
    throw ScriptError(form.find(name) ? "'" + std::string(name) + "' is no " + kind
                                      : "no control is named '" + std::string(name) + "'");
}

// The controls that the commands act on, by name; a ScriptError when there is none of the kind.
ValueEditor& editorNamed(const Form& form, std::string_view name);
Slider& sliderNamed(const Form& form, std::string_view name);
Timer& timerNamed(const Form& form, std::string_view name);
Control& clickableNamed(const Form& form, std::string_view name);  // a check box, push button or menu label

class Actions {
public:
    explicit Actions(MainForm& window) : window_(window), input_(window.form.focus()) {}

    ErrorBoxes show();  // the first showing of the window; later ones do nothing
    ErrorBoxes slide(std::string_view slider, std::int64_t position);
    ErrorBoxes type(std::string_view editor, std::string_view text);  // the whole text replaced
    ErrorBoxes up(std::string_view editor);
    ErrorBoxes down(std::string_view editor);
    ErrorBoxes leave(std::string_view editor);
    ErrorBoxes enter(std::string_view editor);  // the Enter key
    ErrorBoxes click(std::string_view control);  // a check box, push button or menu label
    ErrorBoxes select(int row);                  // a period row of grdPeriodos; others are ignored
    ErrorBoxes tick(std::string_view timer);
    ErrorBoxes chart(double xValue);  // a mouse button down at the column of this axis value

private:
    MainForm& window_;
    UserInput input_;
};

}  // namespace vorn::scenario
