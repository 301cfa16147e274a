// The user's mouse and keyboard as the window system hands them to a widget: spontaneous events,
// so that a press gives the focus as the widget's focus policy says and a disabled widget drops
// them. Positions are in the widget's own pixels.
#pragma once

#include <QKeySequence>
#include <QPoint>

class QCheckBox;
class QSlider;
class QWidget;

namespace vorn::ui::input {

void press(QWidget& widget, QPoint at);
void dragTo(QWidget& widget, QPoint at);  // a move with the left button held
void release(QWidget& widget, QPoint at);
void click(QWidget& widget, QPoint at);   // press and release of the left button
void click(QWidget& widget);              // at its centre
void click(QCheckBox& box);               // on its indicator
// The keys of a standard action (select all, paste) pressed and released.
void keys(QWidget& widget, QKeySequence::StandardKey action);
// One key pressed and released.
void key(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The slider's handle pressed, dragged to the position and released.
void dragHandle(QSlider& slider, int position);

}  // namespace vorn::ui::input
