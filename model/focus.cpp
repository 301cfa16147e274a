/*
 * Switches the focus holder, the old editor's leave coming last.
 */
#include "focus.h"

namespace vorn {

void Focus::moveTo(Control* control) {
    if (control == holder_) return;
    Control* previous = holder_;
    // A hook left here would clear the new holder's focus when the old one is disabled.
    if (previous) previous->setDisabledHook({});
    holder_ = control;
    if (control) control->setDisabledHook([this] { moveTo(nullptr); });
    observers_.notify();
    if (auto* editor = dynamic_cast<ValueEditor*>(previous)) editor->leave();
}

}  // namespace vorn
