// The high-contrast view: the layout's colours are the default, but green and red text on the sky
// blue banner and red text on money green fall below a contrast of 4.5:1, and so do white text
// on the grid's selected row and disabled text. The view writes these texts darker and selects rows in navy, which
// lifts every pair of text and background to 4.5:1 or more. It is switched in the menu
// "Exibir", moves no control, and is kept across runs in the user's settings.
#pragma once

#include <QColor>

class QAction;
class QMenuBar;
class QWidget;

namespace vorn::ui {

// Whether the high-contrast view is on in this process.
bool highContrast();
// The colour a text is painted in: the layout's, or the darker one of the high-contrast view.
QColor shownTextColour(const QColor& colour);
// The grid's selection as the view paints it: the style's, or navy.
void showSelection(QWidget& grid);
// Disabled text as the view paints it in the window: the style's grey, or a darker one.
void showDisabledText(QWidget& window);

class ContrastView {
public:
    // Adds the menu to the window's menu bar and takes the view kept in the settings.
    ContrastView(QWidget& window, QMenuBar& menuBar);

    QAction& action() const { return *action_; }
    // Switches the view, keeps it in the settings and repaints the window.
    void set(bool on);

private:
    void show(bool on);

    QWidget& window_;
    QAction* action_;
};

}  // namespace vorn::ui
