// The user's actions on the headless window, by control name: what the scenario runner's
// commands do, and what a fuzz target can drive. Each action runs as the window runs it: an
// error that ends a handler is caught and returned as the error box's message.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "main_form.h"

namespace vorn::scenario {

// A script names no control, or a control of the wrong kind, or a property it lacks.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of the error box that an action ended in, if any.
using ErrorBox = std::optional<std::string>;

// The named control as a T; a ScriptError when there is none of that kind.
template <typename T>
T& controlAs(const Form& form, std::string_view name, const char* kind) {
    if (T* c = form.findAs<T>(name)) return *c;
    throw ScriptError(form.find(name) ? "'" + std::string(name) + "' is no " + kind
                                      : "no control is named '" + std::string(name) + "'");
}

class Actions {
public:
    explicit Actions(MainForm& window) : window_(window) {}

    ErrorBox show();  // the first showing of the window; later ones do nothing
    ErrorBox slide(std::string_view slider, std::int64_t position);
    ErrorBox type(std::string_view editor, std::string_view text);  // the whole text replaced
    ErrorBox up(std::string_view editor);
    ErrorBox down(std::string_view editor);
    ErrorBox leave(std::string_view editor);
    ErrorBox click(std::string_view control);  // a check box, push button or menu label
    ErrorBox select(int row);                  // a period row of grdPeriodos; others are ignored
    ErrorBox tick(std::string_view timer);
    ErrorBox chart(double xValue);  // a mouse button down at the column of this axis value

private:
    ValueEditor& editor(std::string_view name) const;

    MainForm& window_;
};

}  // namespace vorn::scenario
