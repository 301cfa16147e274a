// An append on a full table: the ten rows shift, eleven cells are formatted, the whole set index
// is recomputed from the parsed cells and its list and title are written. A capture every 10 ms
// (the shortest interval, 0.01 s) must leave the window idle most of the time.
#include <benchmark/benchmark.h>

#include "form_test_access.h"
#include "main_form.h"

namespace {

void AppendOnFullTable(benchmark::State& state) {
    vorn::MainForm window;
    vorn::SimulationState& computed = vorn::FormTestAccess::state(window.form);
    computed.Qe = 0.8L;
    computed.Qs = 0.5L;
    computed.Qr = 0.9L;
    computed.VORNi = 0.454L;
    for (int k = 0; k < vorn::kMaxPeriods; ++k) window.periods.btnAdicionaIntervaloClick();

    int k = 0;
    for (auto _ : state) {
        // A different exit quality each time, so that every append writes new cells.
        computed.Qs = 0.4L + static_cast<vorn::Extended>(k++ % 100) / 1000;
        window.periods.btnAdicionaIntervaloClick();
        benchmark::DoNotOptimize(window.form.state().VORNt);
    }
}
BENCHMARK(AppendOnFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
