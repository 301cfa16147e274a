// One slider step of an enabled slot whose curve is shown, through the whole recalculation cycle,
// against the bare calculation of the same step (stream qualities and index); and start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "form.h"

namespace vorn {
namespace {

using Clock = std::chrono::steady_clock;

// Shown, with the entry total residues enabled: kind 8, the largest curve (50,001 points),
// shown in the chart.
struct ResiduesForm {
    ResiduesForm() {
        form.FormShow();
        slot().enabledBox.click();
    }
    SlotControls& slot() { return form.slot(8); }
    Form form;
};

void bareCalculation(Form& form) {
    form.fncCalculaQTotal();
    benchmark::DoNotOptimize(form.fncCalculaVORN(form.indexValues()));
}

// Nanoseconds per bare calculation, over as many runs as the cycle had.
double bareNanoseconds(Form& form, benchmark::IterationCount runs) {
    const auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < runs; ++i) bareCalculation(form);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(runs);
}

void BM_BareCalculation(benchmark::State& state) {
    ResiduesForm f;
    for (auto _ : state) bareCalculation(f.form);
}
BENCHMARK(BM_BareCalculation);

// Steps between 50.00 and 50.01 mg/l; "x_bare" is the cycle's time over the bare calculation's.
void BM_CycleSliderStepKind8(benchmark::State& state) {
    ResiduesForm f;
    Slider& slider = f.slot().slider;
    int position = slider.position();
    const auto start = Clock::now();
    for (auto _ : state) {
        position ^= 1;
        slider.slide(position);
    }
    const double cycle =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    const double bare = bareNanoseconds(f.form, state.iterations());
    state.counters["bare_ns"] = bare;
    state.counters["x_bare"] = cycle / bare;
    if (f.form.tc().shownCode() != 8) state.SkipWithError("the chart does not show the residues curve");
}
BENCHMARK(BM_CycleSliderStepKind8);

// FormShow alone on a freshly created form.
void BM_FormShow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Form> form(std::in_place);
        state.ResumeTiming();
        form->FormShow();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormShow)->Unit(benchmark::kMillisecond);

void BM_CreateAndShow(benchmark::State& state) {
    for (auto _ : state) {
        Form form;
        form.FormShow();
        benchmark::DoNotOptimize(form.state().VORNi);
    }
}
BENCHMARK(BM_CreateAndShow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn
