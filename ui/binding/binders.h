// Binders: each installs the observer of one form control so that every change of what the
// control shows reaches its widget while the widget lives, written with the widget's signals blocked so that nothing
// feeds back; and each sends the widget's user actions to the form through the action runner.
#pragma once

#include <QString>

#include "action_runner.h"
#include "controls.h"
#include "periods_page.h"
#include "timer.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QObject;
class QTimer;
class QWidget;

namespace vorn::ui {

class StyledLabel;

inline QString toQString(const std::string& text) { return QString::fromStdString(text); }

// Keeps a view's subscription for as long as `owner` lives, so that the view ends with its widget.
void keepWith(QObject& owner, vorn::Subscription subscription);

// Who places the widget: the form, by the control's geometry (where it gives one), or the
// widget's parent (a Qt layout, or a column that stretches its boxes to its width).
enum class Placement { Form, Parent };

// Shows or hides a widget as its control says. A widget not yet given to its parent is hidden only
// on purpose; showing it then would open it as a window of its own, so it is left to its parent.
void setShown(QWidget& widget, bool shown);

// Enabled, visible and, placed by the form, the geometry: what every control has.
void showState(const vorn::Control& control, QWidget& widget, Placement placement = Placement::Form);

// What of a form label its widget takes from the form; the rest is fixed by the layout.
enum LabelParts : unsigned { ShowCaption = 1, ShowTextColour = 2, ShowBackground = 4 };

// `also` runs after each refresh (for a widget that mirrors the label, such as the chart's
// accessible description).
void bindLabel(vorn::Label& label, StyledLabel& widget, unsigned parts, Placement placement,
               vorn::Event also = {});
void bindGroup(vorn::Label& group, QGroupBox& widget, Placement placement);  // caption
void bindCheckBox(vorn::CheckBox& box, QCheckBox& widget, ActionRunner& actions);
void bindButton(vorn::Button& button, QAbstractButton& widget, ActionRunner& actions);
void bindListBox(vorn::ListBox& list, QListWidget& widget);
// The timer runs while the form's timer is enabled, at its interval, and ticks it through the
// periods page that owns it.
void bindTimer(vorn::Timer& timer, QTimer& widget, vorn::PeriodsPage& periods, ActionRunner& actions);

}  // namespace vorn::ui
