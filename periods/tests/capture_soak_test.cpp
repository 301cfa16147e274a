// The automatic capture left running at its shortest interval for ten thousand tick pairs. After
// every pair the table holds the new period with the current exit flow (ten periods from the
// tenth capture on), the set-index results are those of the cells, and the title carries them with
// the countdown. The peak resident memory must not grow after the first thousand ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "capture_soak.h"
#include "case_names.h"
#include "set_index.h"
#include "text.h"

namespace vorn {
namespace {

constexpr int kTicks = 10000;
// Room for the allocator's page-granular bookkeeping; a leak of 8 bytes a tick exceeds it.
constexpr long kRssSlackKb = 64;
// AddressSanitizer keeps freed memory in quarantine: under it the peak grows without a leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakTells = false;
#else
constexpr bool kPeakTells = true;
#endif

// What is wrong with the set-index list and the title against the cells of the table, or "".
std::string inconsistency(MainForm& window) {
    Form& form = window.form;
    PeriodsPage& page = window.periods;
    const char separator = form.decimalSeparator();
    const int n = page.periodCount();
    std::array<PeriodValues, kMaxPeriods> periods{};
    for (int r = 1; r <= n; ++r) {
        const auto cell = [&](int c) { return parseExtendedOrRaise(page.grdPeriodos.cell(c, r), separator); };
        periods[static_cast<std::size_t>(r - 1)] = {cell(2), cell(3), cell(4), cell(5)};
    }
    const SetIndexSettings settings{form.flow(Flow::Vf).editor.value(), form.flow(Flow::Vd).editor.value(),
                                    form.flow(Flow::Qd).editor.value(), form.state().Qs};
    const SetIndex index = calculateSetIndex(std::span(periods.data(), static_cast<std::size_t>(n)), settings);
    if (index.VORNt != form.state().VORNt) return "VORNt differs from that of the cells";
    if (page.lbxVORNt.lines() != setIndexLines(index, separator))
        return "the results list differs from that of the cells";
    // s = 0.01 truncates to a countdown of 0, which the countdown tick lowers to -1.
    if (form.lblTitulo2().caption() != periodsTitle(n, index.VORNt, separator) + "Próxima coleta: -1 seg.")
        return "the title is \"" + form.lblTitulo2().caption() + "\"";
    return {};
}

class CaptureSoakRun : public testing::TestWithParam<char> {};

TEST_P(CaptureSoakRun, KeepsTheTableAndItsResultsConsistentInFlatMemory) {
    CaptureSoak soak(GetParam());
    MainForm& window = soak.window;
    PeriodsPage& page = window.periods;
    long settledKb = 0;
    for (int tick = 1; tick <= kTicks; ++tick) {
        const auto error = soak.tick();
        ASSERT_FALSE(error) << "tick " << tick << " ended in the error \"" << *error << "\"";
        ASSERT_EQ(page.periodCount(), std::min(tick, kMaxPeriods)) << "tick " << tick;
        ASSERT_EQ(page.grdPeriodos.cell(4, page.periodCount()),
                  format3(window.form.flow(Flow::Vs).editor.value(), window.form.decimalSeparator()))
            << "tick " << tick << " recorded no period of the current exit flow";
        ASSERT_EQ(inconsistency(window), "") << "tick " << tick;
        if (tick == kSettled) settledKb = peakResidentKb();
    }
    if (kPeakTells) {
        EXPECT_LE(peakResidentKb() - settledKb, kRssSlackKb) << "the peak resident memory grew";
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, CaptureSoakRun, testing::Values('.', ','),
                         [](const testing::TestParamInfo<char>& test) { return separatorName(test.param); });

}  // namespace
}  // namespace vorn
