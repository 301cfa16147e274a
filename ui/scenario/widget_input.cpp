/*
 * Turns a wanted user action into mouse and key events handed to a widget one at a time. Clicks
 * and drags are built from press, move and release, and all events pass through `deliver`. For a
 * slider or check box the widget's own style is asked where its parts lie, so that the pointer
 * lands on what is on screen. No state is kept here between calls.
 */
#include "widget_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace vorn::ui::input {

namespace {

// As the window system delivers it (sendEvent would mark the event as the program's own).
void deliver(QWidget& widget, QEvent& event) {
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&widget, &event);
}

void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // The button argument names what changed, so a move has none; `held` is the state after the
    // event, hence empty for a release.
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    deliver(widget, event);
}

QStyleOptionSlider sliderOption(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider.orientation();
    option.maximum = slider.maximum();
    option.minimum = slider.minimum();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    // A vertical slider has its minimum at the bottom unless inverted, a horizontal one at the
    // left unless exactly one of inversion and right-to-left layout applies. This reads the
    // widget's direction, so it must stay before the line that overwrites it.
    option.upsideDown = slider.orientation() == Qt::Horizontal ? slider.invertedAppearance() != (option.direction == Qt::RightToLeft)
                                                               : !slider.invertedAppearance();
    option.direction = Qt::LeftToRight;
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    if (slider.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return option;
}

// The handle's rectangle, and the pixels its left edge can travel over.
struct Track {
    QRect handle;
    int start, span;
    bool upsideDown;
};

Track trackOf(const QSlider& slider) {
    const QStyleOptionSlider option = sliderOption(slider);
    const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // Measured along x, for a horizontal slider. With the groove at 0 and 100 wide, right() is 99;
    // a handle 10 wide gives 99 - 10 + 1 - 0 = 90, so its left edge runs from 0 to 90.
    return {handle, groove.x(), groove.right() - handle.width() + 1 - groove.x(), option.upsideDown};
}

}  // namespace

void press(QWidget& widget, QPoint at) { mouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton); }
void dragTo(QWidget& widget, QPoint at) { mouse(widget, QEvent::MouseMove, at, Qt::LeftButton); }
void release(QWidget& widget, QPoint at) { mouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton); }

void click(QWidget& widget, QPoint at) {
    press(widget, at);
    release(widget, at);
}

void click(QWidget& widget) { click(widget, widget.rect().center()); }

void click(QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    click(box, box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).center());
}

void keys(QWidget& widget, QKeySequence::StandardKey action) {
    const QKeyCombination combination = QKeySequence::keyBindings(action).value(0)[0];
    key(widget, combination.key(), combination.keyboardModifiers());
}

// The event carries no text, so this suits shortcuts and keys such as Enter but types no character
// into an editor.
void key(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers);
        deliver(widget, event);
    }
}

void dragHandle(QSlider& slider, int position) {
    // A drag reaches only the positions that have a pixel of their own; while a slider has fewer
    // pixels than positions it is stretched for the drag, and given its width back after it.
    const QSize laidOut = slider.size();
    const int positions = slider.maximum() - slider.minimum();
    if (const int missing = positions - trackOf(slider).span; missing > 0)
        slider.resize(laidOut.width() + missing, laidOut.height());

    // Measured again, since the stretch can move the handle and changes the span.
    const Track track = trackOf(slider);
    const QPoint grip = track.handle.center();
    const int target = std::clamp(position, slider.minimum(), slider.maximum());
    const int left = track.start + QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), target, track.span,
                                                                    track.upsideDown);
    // The pointer moves as far as the left edge must, keeping its place in the handle: handle at
    // 20, grip at 25 and `left` 50 give 25 + 50 - 20 = 55.
    const QPoint to(grip.x() + left - track.handle.x(), grip.y());
    press(slider, grip);
    dragTo(slider, to);
    release(slider, to);
    if (slider.size() != laidOut) slider.resize(laidOut);
}

}  // namespace vorn::ui::input
