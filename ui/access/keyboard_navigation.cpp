#include "keyboard_navigation.h"

#include <QWidget>

namespace vorn::ui {

QWidget* firstTabStop(QWidget& container) {
    // The chain runs through the whole window and comes back to its start.
    for (QWidget* w = container.nextInFocusChain(); w && w != &container; w = w->nextInFocusChain()) {
        if (container.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            return w;
    }
    return nullptr;
}

}  // namespace vorn::ui
