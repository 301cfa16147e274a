// The keyboard's way through the window beyond Qt's own tab order.
#pragma once

class QWidget;

namespace vorn::ui {

// The first widget inside `container` where Tab stops (enabled, shown and taking the focus from
// Tab), in the window's tab order; nullptr when there is none.
QWidget* firstTabStop(QWidget& container);

}  // namespace vorn::ui
