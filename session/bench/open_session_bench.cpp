// Opening a session with ten periods and all thirty slots enabled, against the start-up alone
// (a fresh window shown), which opening includes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "actions.h"
#include "session_file.h"

namespace {

using vorn::MainForm;

// A session file in the temporary folder, removed at the end of the program.
struct SessionFile {
    SessionFile() {
        MainForm window('.', "1.2.3");
        vorn::scenario::Actions a(window);
        a.show();
        for (const auto& row : vorn::kSlots)
            if (!window.form.slot(row.code).enabledBox.checked()) a.click(row.enabledBox);
        for (int i = 0; i < vorn::kMaxPeriods; ++i) {
            a.up("edtV_E");
            a.click("btnAdicionaIntervalo");
        }
        path = std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()) + ".vorn");
        vorn::saveSession(window, path);
    }
    ~SessionFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

const SessionFile& sessionFile() {
    static const SessionFile file;
    return file;
}

using Clock = std::chrono::steady_clock;

void startUp() {
    MainForm window('.', "1.2.3");
    window.form.FormShow();
    benchmark::DoNotOptimize(window.form.state().VORNi);
}

// Seconds per start-up, over enough of them to be steady.
double startUpSeconds() {
    constexpr int kRuns = 200;
    const auto begin = Clock::now();
    for (int i = 0; i < kRuns; ++i) startUp();
    return std::chrono::duration<double>(Clock::now() - begin).count() / kRuns;
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) startUp();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// start_ups: how many start-ups an opening takes as long as.
void BM_OpenSession(benchmark::State& state) {
    const auto& file = sessionFile();
    const double startUp = startUpSeconds();
    const auto begin = Clock::now();
    for (auto _ : state) {
        auto window = vorn::openSession(file.path, '.', "1.2.3");
        benchmark::DoNotOptimize(window->form.state().VORNt);
    }
    const double opening = std::chrono::duration<double>(Clock::now() - begin).count() / static_cast<double>(state.iterations());
    state.counters["start_ups"] = opening / startUp;
}
BENCHMARK(BM_OpenSession)->Unit(benchmark::kMillisecond);

}  // namespace
