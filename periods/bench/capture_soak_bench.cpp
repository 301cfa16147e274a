// The automatic capture left running at its shortest interval, s = 0.01 s: the time of 100,000
// capture ticks, each with its countdown tick, and the peak resident memory, in all and after the
// first thousand ticks. The soak test (periods/tests/capture_soak_test.cpp) checks the table, the
// results and the memory tick by tick.
#include <benchmark/benchmark.h>

#include "capture_soak.h"

namespace vorn {
namespace {

constexpr int kTicks = 100000;

void CaptureSoakTicks(benchmark::State& state, char separator) {
    CaptureSoak soak(separator);
    int tick = 0;
    long settledKb = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(soak.tick());
        if (++tick == kSettled) settledKb = peakResidentKb();
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKb());
    state.counters["rss_growth_kb"] = static_cast<double>(peakResidentKb() - settledKb);
}
BENCHMARK_CAPTURE(CaptureSoakTicks, point, '.')->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CaptureSoakTicks, comma, ',')->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn
