// The automatic capture left running at its shortest interval, s = 0.01 s: 100,000 capture ticks,
// each followed by a countdown tick (both fall due together, as they do every hundredth capture
// in the window), while the exit flow moves so that every period differs. After every tick pair
// the table holds ten periods (from the tenth capture on), the set-index results are those of the
// cells, and the title carries them with the countdown. The peak resident memory must not grow
// after the first thousand ticks. A broken rule ends the run with an error.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <span>
#include <string>

#include "periods_page.h"
#include "set_index.h"
#include "text.h"
#include "user_action.h"

namespace vorn {
namespace {

constexpr int kTicks = 100000;
constexpr int kSettled = 1000;  // ticks before memory must stay flat
// Room for the allocator's page-granular bookkeeping; a leak of even a few bytes a tick exceeds it.
constexpr long kRssSlackKb = 64;
// AddressSanitizer keeps freed memory in quarantine: under it the peak grows without a leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakTells = false;
#else
constexpr bool kPeakTells = true;
#endif

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Whether the set-index list and the title agree with the cells of the table.
bool consistentWithCells(MainForm& window) {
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
                                    form.flow(Flow::Qd).editor.value(), form.state.Qs};
    const SetIndex index = calculateSetIndex(std::span(periods.data(), static_cast<std::size_t>(n)), settings);
    // s = 0.01 truncates to a countdown of 0, which the countdown tick lowers to -1.
    return index.VORNt == form.state.VORNt && page.lbxVORNt.lines() == setIndexLines(index, separator) &&
           form.lblTitulo2.caption() == periodsTitle(n, index.VORNt, separator) + "Próxima coleta: -1 seg.";
}

void CaptureSoak(benchmark::State& state, char separator) {
    MainForm window(separator);
    Form& form = window.form;
    PeriodsPage& page = window.periods;
    form.FormShow();
    page.chkIntervalos.click();
    page.edtTimer.type(std::string("0") + separator + "01");
    page.btnIniciaTimer.click();
    Slider& exitFlow = form.flow(Flow::Vs).slider;

    int tick = 0;
    long settledKb = 0;
    for (auto _ : state) {
        exitFlow.slide(500 + tick % 501);  // 5 to 10 l/s
        const auto error = runUserAction([&] {
            page.tmrIntervalos.tick();
            page.tmrControle.tick();
        });
        ++tick;

        state.PauseTiming();
        if (error) state.SkipWithError(("a capture ended in the error \"" + *error + "\"").c_str());
        if (tick >= kMaxPeriods && page.periodCount() != kMaxPeriods) state.SkipWithError("the table lost a period");
        if (page.grdPeriodos.cell(4, page.periodCount()) != format3(form.flow(Flow::Vs).editor.value(), separator))
            state.SkipWithError("a capture tick recorded no period of the current exit flow");
        if (!consistentWithCells(window)) state.SkipWithError("the set-index results disagree with the table");
        if (tick == kSettled) settledKb = peakResidentKb();
        state.ResumeTiming();
    }
    const long growthKb = peakResidentKb() - settledKb;
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKb());
    state.counters["rss_growth_kb"] = static_cast<double>(growthKb);
    if (kPeakTells && growthKb > kRssSlackKb) state.SkipWithError("the peak resident memory grew after the first thousand ticks");
}
BENCHMARK_CAPTURE(CaptureSoak, point, '.')->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CaptureSoak, comma, ',')->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn
