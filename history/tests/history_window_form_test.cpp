/*
 * Drives a real window through typed input and compares what it shows with what the history
 * stored. Fourteen periods go from the form through the recorder and the writer into an SQLite
 * file, and a second connection reads them back once flush() has returned. A separate test covers
 * the reading of dates from labels.
 */
#include <string>

#include "history_database.h"
#include "history_index.h"
#include "history_recorder.h"
#include "history_fixture.h"
#include "user_input.h"

namespace vorn::testing {
namespace {

// The window's periods in the history: the set index of any ten of them is the periods table's
// when the table holds the same ten, under either decimal separator.
class WindowHistoryTest : public HistoryTest, public ::testing::WithParamInterface<char> {};

TEST_P(WindowHistoryTest, IndexOfTheTablesTenPeriodsIsTheTables) {
    const char separator = GetParam();
    MainForm window(separator, "1.2.3");
    window.form.FormShow();
    HistoryWriter writer(sqlite());
    std::int64_t now = 1'800'000'000'000;
    // Each reading is a second later than the one before, so the first period is at 1000 ms past
    // the start and the fifth at 5000, where lastTen begins.
    HistoryRecorder recorder(writer, [&] { return now += 1000; });
    recorder.attach(window);
    UserInput input(window.form.focus());
    ValueEditor& exitFlow = window.form.flow(Flow::Vs).editor;
    for (int i = 0; i < 14; ++i) {
        // The exit flows repeat 4.5, 5.5, 6.5, 7.5 and 8.5, typed with the window's separator.
        input.type(exitFlow, swapSeparator(std::to_string(4 + i % 5) + ".5", '.', separator));
        input.leave(exitFlow);
        input.click(window.form.btnAdicionaIntervalo());
    }
    writer.flush();
    ASSERT_FALSE(writer.failure());
    EXPECT_FALSE(window.installation.empty());

    HistoryDatabase db(sqlite(), false);
    EXPECT_EQ(db.count(window.installation), 14);
    // The table keeps the last ten: from the fifth period on.
    const TimeRange lastTen{1'800'000'000'000 + 5 * 1000, TimeRange{}.to};
    const auto values = db.setIndexValues(window.installation, lastTen);
    ASSERT_EQ(values.size(), 10U);
    const HistorySetIndex set = historySetIndex(values, window);
    EXPECT_EQ(set.index.VORNt, window.form.state().VORNt);
    EXPECT_EQ(set.lines, window.periods.lbxVORNt.lines());

    const auto last = db.last(window.installation);
    ASSERT_TRUE(last);
    StringGrid::Row shown = window.periods.grdPeriodos.row(10);
    // The history keeps a decimal point under either separator, so the shown row is converted
    // before it is compared.
    for (std::size_t c = 1; c < shown.size(); ++c) shown[c] = swapSeparator(shown[c], separator, '.');
    EXPECT_EQ(last->cells, shown);
    EXPECT_EQ(last->origin, PeriodOrigin::Hand);
}

INSTANTIATE_TEST_SUITE_P(Separators, WindowHistoryTest, ::testing::Values('.', ','),
                         [](const auto& param) { return param.param == ',' ? std::string("Comma") : std::string("Point"); });

TEST(LabelTime, ReadsTheDatesOfImportedRows) {
    EXPECT_TRUE(labelTime("2026-03-01"));
    EXPECT_TRUE(labelTime(" 01/03/2026 14:30 "));
    // The day comes first in the form with slashes: both are the first of March.
    EXPECT_EQ(labelTime("2026-03-01"), labelTime("01/03/2026"));
    EXPECT_EQ(*labelTime("2026-03-01 00:01") - *labelTime("2026-03-01"), 60000);
    EXPECT_FALSE(labelTime("01/03"));
    EXPECT_FALSE(labelTime("Campanha 1"));
    // The form is right, but February has no such day.
    EXPECT_FALSE(labelTime("2026-02-30"));
}

}  // namespace
}  // namespace vorn::testing
