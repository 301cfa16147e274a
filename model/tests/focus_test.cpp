// The keyboard focus and the user's input: the editor that loses the focus leaves before the
// action on the new control, a fault of that leave has an error box of its own and the action
// still runs, and a disabled control neither takes the focus nor keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user_input.h"

namespace vorn {
namespace {

// Two editors like the entry pH (2 to 12), a check box, a button, a slider and a menu entry,
// each writing what it raised into one log; `faulty` names the controls whose event faults.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        a.onChange = event("a changed");
        b.onChange = event("b changed");
        box.onClick = event("box clicked");
        button.onClick = event("button clicked");
        menu.onClick = event("menu clicked");
    }
    Event event(std::string what) {
        return [this, what] {
            log.push_back(what);
            for (const auto& f : faulty)
                if (what.starts_with(f)) throw HandlerError(f + " faulted");
        };
    }

    NumberFormat format;
    ValueEditor a{"a", format, 2, 12, 0.01}, b{"b", format, 2, 12, 0.01};
    CheckBox box{"box", "Sensor"};
    Button button{"button", "Configurar"};
    MenuLabel menu{"menu", ".: Saída"};
    Slider slider{"slider", 0, 100};
    Focus focus;
    UserInput input{focus};
    std::vector<std::string> log, faulty;
};

TEST_F(FocusTest, TheEditorThatLosesTheFocusLeavesBeforeTheActionRuns) {
    EXPECT_EQ(focus.holder(), nullptr);
    EXPECT_TRUE(input.type(a, "30").empty());
    EXPECT_EQ(focus.holder(), &a);
    EXPECT_EQ(a.text(), "30");  // as typed while it holds the focus
    EXPECT_TRUE(input.click(box).empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a changed", "a changed", "box clicked"}));
    EXPECT_EQ(a.text(), "12.00");
    EXPECT_EQ(focus.holder(), &box);
    // A value typed inside the range stays as typed when the editor leaves.
    input.type(a, "7.5");
    input.click(button);
    EXPECT_EQ(a.text(), "7.5");
    EXPECT_EQ(focus.holder(), &button);
}

TEST_F(FocusTest, AFaultOfTheLeaveHasABoxOfItsOwnAndTheActionStillRuns) {
    input.type(a, "30");
    faulty = {"a", "box"};
    EXPECT_EQ(input.click(box), (ErrorBoxes{"a faulted", "box faulted"}));
    EXPECT_EQ(log.back(), "box clicked");
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(focus.holder(), &box);
}

// The focus has moved before the editor leaves: a commit whose leave faults leaves no control
// focused, and the next action finds nothing left to leave.
TEST_F(FocusTest, ACommitWhoseLeaveFaultsLeavesNoControlFocused) {
    input.type(a, "30");
    faulty = {"a"};
    EXPECT_EQ(input.commitEdit(), (ErrorBoxes{"a faulted"}));
    EXPECT_EQ(focus.holder(), nullptr);
    EXPECT_EQ(a.text(), "12.00");
    log.clear();
    EXPECT_TRUE(input.click(box).empty());
    EXPECT_EQ(log, (std::vector<std::string>{"box clicked"}));
}

// A control that the leave's recalculation disables takes no focus and does not act; one that the
// recalculation disables only for a moment does both.
TEST_F(FocusTest, AControlThatTheLeaveDisablesDoesNotTakeTheFocus) {
    for (const bool enabledAgain : {false, true}) {
        SCOPED_TRACE(enabledAgain);
        button.setEnabled(true);
        input.type(a, "30");
        log.clear();
        a.onChange = [&, enabledAgain] {  // the leave's
            button.setEnabled(false);
            if (enabledAgain) button.setEnabled(true);
        };
        EXPECT_TRUE(input.click(button).empty());
        EXPECT_EQ(a.text(), "12.00");
        EXPECT_EQ(focus.holder(), enabledAgain ? static_cast<Control*>(&button) : nullptr);
        EXPECT_EQ(log, enabledAgain ? std::vector<std::string>{"button clicked"} : std::vector<std::string>{});
        a.onChange = {};
        input.focus(nullptr);
    }
}

TEST_F(FocusTest, LeaveTakesTheFocusIntoTheEditorAndOutAgain) {
    input.type(a, "1");
    input.type(b, "30");  // a leaves as b takes the focus
    EXPECT_EQ(a.text(), "2.00");
    faulty = {"b"};
    EXPECT_EQ(input.leave(a), (ErrorBoxes{"b faulted"}));
    EXPECT_EQ(b.text(), "12.00");
    EXPECT_EQ(focus.holder(), nullptr);
}

TEST_F(FocusTest, ActionsOnADisabledControlMoveNoFocus) {
    input.type(a, "30");
    b.setEnabled(false);
    box.setEnabled(false);
    menu.setEnabled(false);
    const auto before = log;
    input.type(b, "5");
    input.step(b, true);
    input.leave(b);
    input.click(box);
    input.click(menu);
    EXPECT_EQ(log, before);
    EXPECT_EQ(a.text(), "30");
    EXPECT_EQ(focus.holder(), &a);
}

TEST_F(FocusTest, AMenuClickCommitsTheEditBeforeItsOwnHandler) {
    input.slide(slider, 5);
    EXPECT_EQ(focus.holder(), &slider);
    input.click(menu);  // a control that is no editor loses the focus too
    EXPECT_EQ(focus.holder(), nullptr);
    log.clear();
    input.type(a, "30");
    EXPECT_TRUE(input.click(menu).empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a changed", "a changed", "menu clicked"}));
    EXPECT_EQ(focus.holder(), nullptr);
    input.click(button);
    EXPECT_TRUE(input.commitEdit().empty());
    EXPECT_EQ(focus.holder(), nullptr);
}

TEST_F(FocusTest, AControlDisabledLosesTheFocusBeforeItsViewsHear) {
    input.click(button);
    const Control* holderSeenByTheView = &button;
    const Subscription view = button.addObserver([&] { holderSeenByTheView = focus.holder(); });
    int moves = 0;
    const Subscription focusView = focus.addObserver([&] { ++moves; });
    button.setEnabled(false);
    EXPECT_EQ(focus.holder(), nullptr);
    EXPECT_EQ(holderSeenByTheView, nullptr);
    EXPECT_EQ(moves, 1);
    // Enabled again it does not take the focus back, and a control that lost it has no hook left.
    button.setEnabled(true);
    input.click(box);
    button.setEnabled(false);
    EXPECT_EQ(focus.holder(), &box);
}

}  // namespace
}  // namespace vorn
