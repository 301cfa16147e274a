// The automatic capture: the switch, start and stop, the two timers ticked by hand and the
// countdown in the title.
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "periods_fixture.h"

namespace vorn {
namespace {

// Drives the page through its controls and ticks the timers by hand, so no test waits for real
// time.
class Capture : public PeriodsFixture {
protected:
    // What the user does: allow the intervals, type the seconds, press "Iniciar".
    void start(const char* seconds) {
        // The switch comes first: the editor and the button stay disabled until it is on.
        page().chkIntervalos.click();
        page().edtTimer.type(seconds);
        page().btnIniciaTimer.click();
    }
    // A tick of the capture timer while the last instantaneous result is (in)valid.
    void capture(bool valid) {
        // Sets the button's state directly, because that state is what the capture handler checks
        // before it records.
        form().btnAdicionaIntervalo().setEnabled(valid);
        page().tmrIntervalos.tick();
    }
    const std::string& title() { return form().lblTitulo2().caption(); }
    // Not the opposite of stopped(): with just one timer on, both are false, so each check covers
    // both timers.
    bool running() { return page().tmrIntervalos.enabled() && page().tmrControle.enabled(); }
    bool stopped() { return !page().tmrIntervalos.enabled() && !page().tmrControle.enabled(); }
};

TEST_F(Capture, SwitchEnablesTheControlsWithoutStarting) {
    EXPECT_FALSE(page().edtTimer.enabled());
    EXPECT_FALSE(page().btnIniciaTimer.enabled());
    page().chkIntervalos.click();

    EXPECT_TRUE(page().edtTimer.enabled());
    EXPECT_TRUE(page().btnIniciaTimer.enabled());
    EXPECT_EQ(page().btnIniciaTimer.caption(), "Iniciar");
    EXPECT_TRUE(stopped());
}

struct StartCase {
    const char* seconds;
    int interval;   // ms
    int countdown;  // shown right after the start
};

class CaptureStart : public Capture, public testing::WithParamInterface<StartCase> {};

// The start truncates the seconds into the tag and runs one countdown step at once: 2.7 becomes 2
// and shows 1, while 0.5 becomes 0 and shows -1. The interval is rounded from the full value
// instead.
TEST_P(CaptureStart, SetsTheIntervalAndShowsTheCountdownAtOnce) {
    start(GetParam().seconds);

    EXPECT_EQ(page().btnIniciaTimer.caption(), "Parar");
    EXPECT_TRUE(running());
    EXPECT_EQ(page().tmrIntervalos.interval(), GetParam().interval);
    // The start sets no interval on this timer, so the one-second step must already be in place.
    EXPECT_EQ(page().tmrControle.interval(), 1000);
    EXPECT_EQ(page().tmrControle.tag(), GetParam().countdown);
    EXPECT_EQ(title(), "Períodos: 0. VORNt: 0.000.Próxima coleta: " + std::to_string(GetParam().countdown) + " seg.");
}

INSTANTIATE_TEST_SUITE_P(Seconds, CaptureStart,
                         testing::Values(StartCase{"5", 5000, 4}, StartCase{"0.5", 500, -1},
                                         StartCase{"2.7", 2700, 1},
                                         // 0.29 s is 289.99999999999998 ms in a double: rounded, not cut
                                         StartCase{"0.29", 290, -1}),
                         [](const testing::TestParamInfo<StartCase>& test) { return caseName(test.param.seconds); });

TEST_F(Capture, CountsDownThenCapturesAndStartsAgain) {
    start("5");
    // The start has already shown 4, so the first tick shows 3. The count runs on below 0, since a
    // countdown tick only subtracts and it takes a capture tick to reset the tag.
    for (int expected : {3, 2, 1, 0, -1}) {
        page().tmrControle.tick();
        EXPECT_EQ(title(), "Períodos: 0. VORNt: 0.000.Próxima coleta: " + std::to_string(expected) + " seg.");
    }
    prepare(kFirst);
    capture(true);

    EXPECT_EQ(page().periodCount(), 1);
    EXPECT_EQ(page().tmrControle.tag(), 5);
    // Computing the index rewrites the title without the countdown, which comes back with the next
    // countdown tick.
    EXPECT_EQ(title(), "Períodos: 1. VORNt: 0.530.");
    page().tmrControle.tick();
    EXPECT_EQ(title(), "Períodos: 1. VORNt: 0.530.Próxima coleta: 4 seg.");
}

TEST_F(Capture, CountdownFollowsTheEditorButTheIntervalStays) {
    start("5");
    page().edtTimer.type("8");
    // An invalid result is enough here, because the handler reloads the tag before it looks at the
    // button.
    capture(false);
    EXPECT_EQ(page().tmrControle.tag(), 8);
    EXPECT_EQ(page().tmrIntervalos.interval(), 5000);
}

TEST_F(Capture, InvalidResultIsNotCapturedButTheCountdownResets) {
    start("5");
    // Lowers the tag from 4 to 3, so the 5 expected below can only come from the capture tick.
    page().tmrControle.tick();
    capture(false);

    EXPECT_EQ(page().periodCount(), 0);
    EXPECT_EQ(page().tmrControle.tag(), 5);
    EXPECT_TRUE(running());
}

TEST_F(Capture, FullTableDropsTheOldestPeriod) {
    for (int k = 1; k <= 10; ++k) record(numbered(k));
    start("5");
    prepare(numbered(11));
    capture(true);

    EXPECT_EQ(page().periodCount(), 10);
    // Checks the quality column because the number column would tell nothing: each recording
    // renumbers the rows from 1. Row 1 must now hold the second period and row 10 the eleventh.
    EXPECT_EQ(grid().cell(3, 1), qeText(2));
    EXPECT_EQ(grid().cell(3, 10), qeText(11));
}

TEST_F(Capture, StopKeepsTheLastTitle) {
    start("5");
    page().tmrControle.tick();
    page().btnIniciaTimer.click();

    EXPECT_EQ(page().btnIniciaTimer.caption(), "Iniciar");
    EXPECT_TRUE(stopped());
    EXPECT_EQ(title(), "Períodos: 0. VORNt: 0.000.Próxima coleta: 3 seg.");
    // The button is enabled here, so only the stopped timer can keep the period from being
    // recorded.
    capture(true);  // a stopped timer does not tick
    page().tmrControle.tick();
    EXPECT_EQ(page().periodCount(), 0);
    EXPECT_EQ(title(), "Períodos: 0. VORNt: 0.000.Próxima coleta: 3 seg.");
}

TEST_F(Capture, UntickingWhileRunningStopsAndDisables) {
    start("5");
    page().chkIntervalos.click();

    EXPECT_EQ(page().btnIniciaTimer.caption(), "Iniciar");
    EXPECT_TRUE(stopped());
    EXPECT_FALSE(page().edtTimer.enabled());
    EXPECT_FALSE(page().btnIniciaTimer.enabled());

    // Ticking the switch again enables the controls but does not resume the capture; that takes
    // another press of the button.
    page().chkIntervalos.click();
    EXPECT_TRUE(page().edtTimer.enabled());
    EXPECT_TRUE(page().btnIniciaTimer.enabled());
    EXPECT_TRUE(stopped());
}

TEST_F(Capture, FaultOfTheSetIndexLeavesThePeriodAndTheTimersRunning) {
    record(kFirst);
    start("5");
    page().tmrControle.tick();
    prepare({10, 0.5L, 8, 0.9L});  // CAD of the set turns negative

    // The handler resets the tag and writes the row before the index is computed, so both outlast
    // the exception, and nothing on that path stops the timers.
    EXPECT_THROW(capture(true), ArithmeticFault);
    EXPECT_EQ(page().periodCount(), 2);
    EXPECT_EQ(page().tmrControle.tag(), 5);
    EXPECT_TRUE(running());
}

}  // namespace
}  // namespace vorn
