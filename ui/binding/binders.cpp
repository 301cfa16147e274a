/*
 * Ties form controls to Qt widgets by one pattern: a bind function names the widget after its
 * control, builds a lambda that copies the control's state into the widget, subscribes that lambda
 * and runs it once, so that the widget starts out in step. The subscription belongs to a child
 * object of the widget and ends with it. The lambdas hold the control by reference, so it must
 * stay alive as long as the widget. Clicks go through ActionRunner::input, timer ticks straight to
 * ActionRunner::report.
 */
#include "binders.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "look.h"
#include "styled_label.h"

namespace vorn::ui {

namespace {

// A child of the widget that holds the subscription: it goes with the widget's children.
class SubscriptionKeeper : public QObject {
public:
    SubscriptionKeeper(QObject& owner, vorn::Subscription subscription)
        : QObject(&owner), subscription_(std::move(subscription)) {}

private:
    vorn::Subscription subscription_;
};

}  // namespace

// The raw new has an owner: the object's QObject parent is `owner`, which deletes it with its
// other children.
void keepWith(QObject& owner, vorn::Subscription subscription) { new SubscriptionKeeper(owner, std::move(subscription)); }

void setShown(QWidget& widget, bool shown) {
    const bool inParent = widget.parentWidget() != nullptr;
    // isHidden() is also true for a parentless widget that was never shown, so there only the
    // explicit mark tells a deliberate hide() from that starting state.
    const bool hidden = widget.isHidden() && (inParent || widget.testAttribute(Qt::WA_WState_ExplicitShowHide));
    // Equal values mean a change is due: hidden but to be shown (true, true), or not hidden but to
    // be hidden (false, false).
    if (hidden != shown) return;
    if (!shown)
        widget.hide();
    else if (inParent)
        widget.show();
    else
        widget.setAttribute(Qt::WA_WState_ExplicitShowHide, false);  // shown with its parent
}

void showState(const vorn::Control& control, QWidget& widget, Placement placement) {
    // Asks for the widget's own flag: isEnabled() would also be false under a disabled parent and
    // lead to needless setEnabled calls.
    if (widget.isEnabledTo(widget.parentWidget()) != control.enabled()) widget.setEnabled(control.enabled());
    setShown(widget, control.visible());
    const auto& g = control.geometry();
    // A width of 0 counts as no geometry given, and the widget keeps its place.
    if (placement == Placement::Form && g.width > 0) {
        const QRect place(g.left, g.top, g.width, g.height);
        if (widget.geometry() != place) widget.setGeometry(place);
    }
}

void bindLabel(vorn::Label& label, StyledLabel& widget, unsigned parts, Placement placement, vorn::Event also) {
    widget.setObjectName(toQString(label.name()));
    auto show = [&label, &widget, parts, placement, also = std::move(also)] {
        if (parts & ShowCaption) widget.setText(toQString(label.caption()));
        if (parts & ShowTextColour) widget.setTextColour(toQColor(label.colour()));
        if (parts & ShowBackground) widget.setBackground(toQColor(label.background()));
        showState(label, widget, placement);
        if (also) also();
    };
    keepWith(widget, label.addObserver(show));
    show();
}

void bindGroup(vorn::Label& group, QGroupBox& widget, Placement placement) {
    widget.setObjectName(toQString(group.name()));
    auto show = [&group, &widget, placement] {
        widget.setTitle(toQString(group.caption()));
        showState(group, widget, placement);
    };
    keepWith(widget, group.addObserver(show));
    show();
}

void bindCheckBox(vorn::CheckBox& box, QCheckBox& widget, ActionRunner& actions) {
    widget.setObjectName(toQString(box.name()));
    auto show = [&box, &widget] {
        // setChecked would emit toggled; blocked, a refresh from the form cannot pass for
        // something the user did.
        const QSignalBlocker block(widget);
        widget.setText(toQString(box.caption()));
        widget.setChecked(box.checked());
        showState(box, widget);
    };
    keepWith(widget, box.addObserver(show));
    // The widget has toggled itself already; the form toggles its box and runs the click handler.
    QObject::connect(&widget, &QCheckBox::clicked, &widget, [&box, &actions, show] {
        actions.input([&](vorn::UserInput& input) { return input.click(box); });
        // Needed even if the form notified nobody: a click whose handler left the box as it was
        // would otherwise leave the widget showing its own toggle.
        show();
    });
    show();
}

void bindButton(vorn::Button& button, QAbstractButton& widget, ActionRunner& actions) {
    widget.setObjectName(toQString(button.name()));
    auto show = [&button, &widget] {
        widget.setText(toQString(button.caption()));
        showState(button, widget);
    };
    keepWith(widget, button.addObserver(show));
    QObject::connect(&widget, &QAbstractButton::clicked, &widget,
                     [&button, &actions] { actions.input([&](vorn::UserInput& input) { return input.click(button); }); });
    show();
}

void bindListBox(vorn::ListBox& list, QListWidget& widget) {
    widget.setObjectName(toQString(list.name()));
    auto show = [&list, &widget] {
        const QSignalBlocker block(widget);
        const auto& lines = list.lines();
        // Rewrites only what differs: the cycle refills the instant list on every change.
        const int count = static_cast<int>(lines.size());
        while (widget.count() > count) delete widget.takeItem(widget.count() - 1);
        // Surplus rows are gone by now, so row i either exists and is compared or is the next to
        // append: 3 lines over 1 item compare row 0 and add rows 1 and 2.
        for (int i = 0; i < count; ++i) {
            const QString text = toQString(lines[static_cast<std::size_t>(i)]);
            if (i < widget.count()) {
                if (widget.item(i)->text() != text) widget.item(i)->setText(text);
            } else {
                widget.addItem(text);
            }
        }
        showState(list, widget, Placement::Parent);
    };
    keepWith(widget, list.addObserver(show));
    show();
}

void bindTimer(vorn::Timer& timer, QTimer& widget, vorn::PeriodsPage& periods, ActionRunner& actions) {
    widget.setObjectName(toQString(timer.name()));
    auto show = [&timer, &widget] {
        // setInterval() and start() restart a running QTimer's countdown, so both are called only
        // on a real difference; otherwise frequent refreshes could keep putting off the timeout.
        if (widget.interval() != timer.interval()) widget.setInterval(timer.interval());
        if (timer.enabled() != widget.isActive()) timer.enabled() ? widget.start() : widget.stop();
    };
    keepWith(widget, timer.addObserver(show));
    QObject::connect(&widget, &QTimer::timeout, &widget,
                     [&timer, &periods, &actions] { actions.report(periods.tick(timer)); });
    show();
}

}  // namespace vorn::ui
