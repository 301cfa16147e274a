// The rules of the plain controls that the results depend on: clamping, two decimals, ignored
// bounds, refused keys, and change events raised only on a real change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"

namespace vorn {
namespace {

// An editor like the entry pH (2 to 12, step 0.01) that counts its change events.
class EditorTest : public ::testing::Test {
protected:
    // The hook is set in the constructor body, when all members exist, so the count starts at 0
    // and leaves out anything the editor does while it is built.
    EditorTest() {
        editor.onChange = [this] { ++changes; };
    }
    // Declared before the editor because members are built in this order and the editor is given
    // the format. The editor follows later changes to it, as the separator test relies on.
    NumberFormat format;
    ValueEditor editor{"edtQ_PH_E", format, 2, 12, 0.01};
    int changes = 0;
};

// 1.5 and 12.5 end on the bounds 2 and 12, and 7.2151 lies just past the halfway point 7.215, so
// it is written 7.22.
TEST_F(EditorTest, SetClampsThenWritesTwoDecimals) {
    const struct {
        double set;
        const char* text;
    } cases[] = {{7.21, "7.21"}, {7.2151, "7.22"}, {1.5, "2.00"}, {12.5, "12.00"}, {5, "5.00"}, {-0.0, "2.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        editor.setValue(c.set);
        EXPECT_EQ(editor.text(), c.text);
    }
}

// Needs a range that spans zero: in the fixture's editor the minimum 2 would replace -0.0 before
// its sign could show. Plain formatting of -0.0 gives "-0.00".
TEST_F(EditorTest, NegativeZeroIsWrittenWithoutSign) {
    ValueEditor temperature{"edtQ_ATE_E", format, -5, 14.29, 0.01};
    temperature.setValue(-0.0);
    EXPECT_EQ(temperature.text(), "0.00");
}

// Reading neither clamps nor rounds: 99 stays 99 above the maximum 12, and 7.215 keeps its third
// decimal. The minimum 2 stands in only where the text is no number.
TEST_F(EditorTest, ReadsTypedTextAsTypedAndUnparsableTextAsTheMinimum) {
    const struct {
        const char* typed;
        double value;
    } cases[] = {{"7.215", 7.215}, {"0", 0}, {"-3", -3}, {"99", 99}, {"", 2}, {"-", 2}, {"1.2.3", 2}, {"+4", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        editor.type(c.typed);
        EXPECT_EQ(editor.value(), c.value);
    }
}

// The filter works character by character and does not care whether a number results: "1e5" loses
// its letter and becomes 15, and "1.2,3" keeps both separators as "1,2,3".
TEST_F(EditorTest, TypingKeepsOnlyDigitsSignsAndTheSeparator) {
    // The other decimal separator of the two types the locale's.
    const struct {
        char separator;
        const char* typed;
        const char* text;
    } cases[] = {{',', "7,21", "7,21"}, {',', "7.21", "7,21"}, {'.', "7,21", "7.21"}, {'.', "7.21", "7.21"},
                 {',', "1.2,3", "1,2,3"}, {',', "1e5", "15"}, {',', "a-b+c", "-+"}, {',', " 3\t4\n", "34"},
                 {',', "x", ""}, {'.', ";:", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        format.setDecimalSeparator(c.separator);
        editor.type(c.typed);
        EXPECT_EQ(editor.text(), c.text);
    }
    // The last case left the point as separator, so the comma is set again. A key press is judged
    // more strictly than typed text: accepts refuses the point that type turned into a comma
    // above.
    format.setDecimalSeparator(',');
    EXPECT_TRUE(editor.accepts(','));
    EXPECT_FALSE(editor.accepts('.'));
}

// Typed text lasts until the editor leaves or its value is written; its change event already
// sees it. The leave's hook runs after the leave's clamp, whether that changed the text or not.
TEST_F(EditorTest, HoldsTypedTextFromTheKeyboardUntilItLeavesOrIsWritten) {
    std::vector<std::string> events;
    editor.onChange = [&] { events.push_back(std::string("change ") + (editor.holdsTypedText() ? "typed" : "set")); };
    editor.onLeave = [&] { events.push_back("leave " + editor.text()); };
    // Empties the log first and returns a copy, so each expectation sees the events of its own
    // action alone.
    const auto after = [&](auto&& action) {
        events.clear();
        action();
        return events;
    };
    using Events = std::vector<std::string>;
    EXPECT_EQ(after([&] { editor.type("7"); }), (Events{"change typed"}));
    EXPECT_EQ(after([&] { editor.type("7"); }), Events{});  // no change: still typed
    EXPECT_TRUE(editor.holdsTypedText());
    // 7 lies within 2 to 12, so the leave rewrites nothing: no change event, and the text stays
    // "7", not "7.00".
    EXPECT_EQ(after([&] { editor.leave(); }), (Events{"leave 7"}));
    EXPECT_FALSE(editor.holdsTypedText());
    EXPECT_EQ(after([&] { editor.type("99"); }), (Events{"change typed"}));
    // The clamp from 99 to 12.00 raises its change first, and by then the text no longer counts as
    // typed.
    EXPECT_EQ(after([&] { editor.leave(); }), (Events{"change set", "leave 12.00"}));
    using Write = std::function<void()>;
    for (const Write& write : {Write([&] { editor.setValue(5); }), Write([&] { editor.stepUp(); }),
                               Write([&] { editor.stepDown(); })}) {
        editor.type("8");
        // front() needs at least one event, so each write must alter the text: from "8" they give
        // 5.00, 8.01 and 7.99.
        EXPECT_EQ(after(write).front(), "change set");
        EXPECT_FALSE(editor.holdsTypedText());
    }
    editor.type("8");
    editor.setEnabled(false);
    EXPECT_EQ(after([&] { editor.leave(); }), Events{});  // a disabled editor does not leave
}

TEST_F(EditorTest, RaisesChangeOnlyWhenTheTextChanges) {
    editor.setValue(7.21);
    EXPECT_EQ(changes, 1);
    editor.setValue(7.211);  // still "7.21"
    editor.type("7.21");
    // Neither call counts: 7.211 is written as the text already there, and typing that same text
    // changes nothing.
    EXPECT_EQ(changes, 1);
    editor.type("7.210");  // the same number, another text
    EXPECT_EQ(changes, 2);
}

TEST_F(EditorTest, UpAndDownStepByTheIncrementWithinTheRange) {
    editor.setValue(7.21);
    editor.stepUp();
    EXPECT_EQ(editor.text(), "7.22");
    editor.stepDown();
    editor.stepDown();
    EXPECT_EQ(editor.text(), "7.20");
    editor.setValue(12);
    editor.stepUp();
    EXPECT_EQ(editor.text(), "12.00");
    editor.type("abc");  // reads as the minimum
    // The filter leaves an empty text, so the step starts from 2, reaches 1.99 and is clamped back
    // to 2.
    editor.stepDown();
    EXPECT_EQ(editor.text(), "2.00");
}

// Text within the range is left as typed, so "7.215" keeps three decimals. Empty text and a lone
// sign read as 2, which is in range, yet they are still replaced by "2.00".
TEST_F(EditorTest, LeavingClampsTypedValuesOutsideTheRangeOnly) {
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {{"7.215", "7.215"}, {"0", "2.00"}, {"99", "12.00"}, {"", "2.00"}, {"-", "2.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        editor.type(c.typed);
        editor.leave();
        EXPECT_EQ(editor.text(), c.after);
    }
}

TEST_F(EditorTest, BoundsThatCrossAreIgnoredAndNoBoundMovesTheValue) {
    editor.setValue(7);
    editor.setMaxValue(1);  // below the minimum 2
    EXPECT_EQ(editor.maxValue(), 12);
    editor.setMinValue(13);  // above the maximum 12
    EXPECT_EQ(editor.minValue(), 2);
    editor.setMaxValue(5);
    editor.setMinValue(5);  // equal bounds are allowed
    EXPECT_EQ(editor.minValue(), 5);
    EXPECT_EQ(editor.maxValue(), 5);
    // The value 7 now lies outside the range 5 to 5, and it stays there until something writes it.
    EXPECT_EQ(editor.text(), "7.00");
    EXPECT_EQ(changes, 1);
    // 7.01 is clamped to the maximum 5, so here a step up lowers the value.
    editor.stepUp();
    EXPECT_EQ(editor.text(), "5.00");
}

TEST_F(EditorTest, DisabledEditorIgnoresTheUserButNotTheProgram) {
    editor.setValue(7);
    editor.setEnabled(false);
    editor.type("8");
    editor.stepUp();
    editor.stepDown();
    // Both halves are ignored: the typed text never arrives, and the leave has nothing to clamp.
    editor.type("99");
    editor.leave();
    EXPECT_EQ(editor.text(), "7.00");
    editor.setValue(9);
    EXPECT_EQ(editor.text(), "9.00");
}

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        slider.onChange = [this] { ++changes; };
    }
    Slider slider{"trkQ_PH_E", 200, 1200};
    int changes = 0;
};

// The slider starts at its minimum, since 0 would lie outside 200 to 1200.
TEST_F(SliderTest, StartsInsideItsRange) { EXPECT_EQ(slider.position(), 200); }

// The steps build on each other and the counts are running totals. 1300 raises nothing, because it
// clamps to 1200, where the thumb already stands.
TEST_F(SliderTest, SetClampsAndRaisesChangeOnlyOnARealChange) {
    const struct {
        std::int64_t set;
        int position, changes;
    } steps[] = {{721, 721, 1}, {721, 721, 1}, {5000, 1200, 2}, {1300, 1200, 2}, {-1, 200, 3},
                 {std::int64_t{1} << 40, 1200, 4}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.set);
        // The clamp must come before any narrowing to int: the low 32 bits of 2^40 are zero, which
        // would end at 200 and not at 1200.
        slider.setPosition(s.set);
        EXPECT_EQ(slider.position(), s.position);
        EXPECT_EQ(changes, s.changes);
    }
}

// Unlike the editor, the slider refuses a bound equal to the other one: minimum 1200 against
// maximum 1200 is ignored, and so is maximum 100 against minimum 100. Each step starts from the
// bounds the last one left.
TEST_F(SliderTest, TakesABoundOnlyOnTheRightSideOfTheOther) {
    slider.setPosition(721);
    const struct {
        bool isMin;
        int value, min, max;
    } steps[] = {{true, 1200, 200, 1200}, {true, 1300, 200, 1200}, {true, 100, 100, 1200},
                 {false, 100, 100, 1200}, {false, 50, 100, 1200},  {false, 500, 100, 500}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.value);
        s.isMin ? slider.setMinValue(s.value) : slider.setMaxValue(s.value);
        EXPECT_EQ(slider.minValue(), s.min);
        EXPECT_EQ(slider.maxValue(), s.max);
    }
    // 721 is now above the new maximum 500.
    EXPECT_EQ(slider.position(), 721);  // the thumb stays
    EXPECT_EQ(changes, 1);
}

TEST_F(SliderTest, DisabledSliderIgnoresTheUser) {
    slider.setEnabled(false);
    slider.slide(800);
    EXPECT_EQ(slider.position(), 200);
    slider.setEnabled(true);
    // The same call as before now works, so it was the disabled state that stopped it.
    slider.slide(800);
    EXPECT_EQ(slider.position(), 800);
}

// The box flips before the hook runs, so two clicks log true, then false. Setting it from code
// logs nothing, and the click on the disabled box leaves it checked.
TEST(CheckBox, ClickSeesTheNewStateAndSetFromCodeRaisesNone) {
    CheckBox box{"chkQ_QH_E", "Habilitado"};
    std::vector<bool> seen;
    box.onClick = [&] { seen.push_back(box.checked()); };
    box.click();
    box.click();
    box.setChecked(true);
    box.setEnabled(false);
    box.click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(box.checked());
}

TEST(Buttons, DisabledButtonsAndMenuLabelsDoNothing) {
    int clicks = 0;
    Button button{"btnAdicionaIntervalo", "A&dicionar Resultado aos Períodos"};
    MenuLabel label{"lblMnuReuso", ".: Reuso"};
    button.onClick = label.onClick = [&] { ++clicks; };
    button.click();
    label.click();
    button.setEnabled(false);
    label.setEnabled(false);
    button.click();
    label.click();
    // One click each while enabled, none of the two after that.
    EXPECT_EQ(clicks, 2);
}

TEST(Observers, EveryViewOfAControlIsToldOfEachChangeInTheOrderAdded) {
    Label label{"lblTitulo1"};
    std::vector<int> told;
    // The subscription has to be kept in a variable; a discarded one would end at once and the
    // view would hear nothing.
    const Subscription first = label.addObserver([&] { told.push_back(1); });
    const Subscription second = label.addObserver([&] { told.push_back(2); });
    label.setCaption("Sistema de Exemplo. VORNi: ");
    label.setCaption("Sistema de Exemplo. VORNi: ");  // no change, no news
    label.setColour(kRed);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 1, 2}));
}

TEST(Observers, AViewIsToldOnlyWhileItHoldsItsSubscription) {
    Observers subject;
    std::vector<int> told;
    Subscription first = subject.add([&] { told.push_back(1); });
    Subscription second = subject.add([&] { told.push_back(2); });
    {
        const Subscription third = subject.add([&] { told.push_back(3); });
        subject.notify();
    }  // the third view is gone
    Subscription moved = std::move(first);  // hands the place on: still told, once
    subject.notify();
    moved = Subscription();  // assigned over: ended
    subject.notify();
    second.end();
    second.end();  // ending twice is harmless
    subject.notify();
    // The four rounds tell 1, 2, 3, then 1, 2, then 2 alone, then nobody.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 1, 2, 2}));
}

TEST(Observers, ASubjectGoneFirstLeavesItsSubscriptionsHarmless) {
    auto label = std::make_unique<Label>("lblTitulo1");
    int told = 0;
    Subscription view = label->addObserver([&] { ++told; });
    label->setCaption("x");
    label.reset();
    // Ending must cope with a label that no longer exists, both here and when the variable goes
    // out of scope.
    view.end();  // and the destructor after it
    EXPECT_EQ(told, 1);
}

TEST(Observers, ViewsEndedOrAddedWhileTheyAreToldTakeEffectFromTheNextChange) {
    Observers subject;
    std::vector<std::string> told;
    // Declared ahead of the first view because its callback captures both by reference; second is
    // still empty then and gets its place before the first round.
    Subscription late, second;
    Subscription first = subject.add([&] {
        told.push_back("first");
        // The lines below still use the callback's captures, so the running callback has to
        // outlive its own subscription.
        first.end();  // ends itself while it runs
        second.end();  // and a view not yet told
        late = subject.add([&] { told.push_back("late"); });
    });
    second = subject.add([&] { told.push_back("second"); });
    const Subscription third = subject.add([&] { told.push_back("third"); });
    subject.notify();
    subject.notify();
    // Round one tells first and third, round two third and late; late comes last because it was
    // added last.
    EXPECT_EQ(told, (std::vector<std::string>{"first", "third", "third", "late"}));
}

TEST(Observers, AViewMayDestroyItsSubjectWhileItIsTold) {
    auto subject = std::make_unique<Observers>();
    std::vector<int> told;
    const Subscription first = subject->add([&] {
        told.push_back(1);
        // Destroys the subject while its notify is still running, so notify may not touch the
        // subject once this callback returns.
        subject.reset();
    });
    const Subscription second = subject->add([&] { told.push_back(2); });  // not told of a subject that is gone
    subject->notify();
    EXPECT_EQ(told, (std::vector<int>{1}));
}

TEST(PageControl, AnIndexOutsideThePagesShowsNoPage) {
    PageControl pages{"pgControle", {"tabDiagrama", "tabConfig"}};
    pages.setActiveIndex(1);
    EXPECT_EQ(pages.activePage(), "tabConfig");
    // With two pages the valid indexes are 0 and 1. 7 is stored as -1; neither the 7 nor the
    // former page 1 is kept.
    pages.setActiveIndex(7);
    EXPECT_EQ(pages.activeIndex(), -1);
    EXPECT_EQ(pages.activePage(), "");
}

}  // namespace
}  // namespace vorn
