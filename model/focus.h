// The keyboard focus of the window: the control that holds it, or none (at start, and while it
// rests on a part of the window that takes no part in the form). The editor that loses the focus
// leaves: its focus loss clamps a value outside its range, or text that does not parse, with the
// change event that the clamp raises. A control that becomes disabled loses the focus to none.
#pragma once

#include "controls.h"

namespace vorn {

class Focus {
public:
    Focus() = default;
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    Control* holder() const { return holder_; }

    // Gives the focus to `control` (nullptr: to none). The focus has moved before the editor that
    // held it leaves, so a HandlerError raised by that leave passes on with the focus moved.
    void moveTo(Control* control);

    // The window's own focus follows the form's through this; told after every move.
    Subscription addObserver(Event observer) { return observers_.add(std::move(observer)); }

private:
    Control* holder_ = nullptr;
    Observers observers_;
};

}  // namespace vorn
