// The keyboard's way between the pages: Ctrl+Tab and Ctrl+Shift+Tab open the next and the previous
// page of the menu (skipping a disabled entry, round from the last to the first), as Space on its
// entry opens it; F6 takes the focus back to the menu, on the open page's entry; in the menu the
// arrow keys move between the entries.
#pragma once

namespace vorn::ui {

class MenuLabelWidget;
class TfrmPrincipal;

void installPageKeys(TfrmPrincipal& window);

// The enabled menu entry `step` entries away from the page `page` (±1), or nullptr.
MenuLabelWidget* neighbourEntry(TfrmPrincipal& window, int page, int step);

// The menu entry of the open page.
MenuLabelWidget* openEntry(TfrmPrincipal& window);

}  // namespace vorn::ui
