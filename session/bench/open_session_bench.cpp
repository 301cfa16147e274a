// Opening a session with ten periods and all thirty slots enabled, against the start-up alone
// (a fresh window shown), which opening includes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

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
        for (const auto& slot : window.form.slots)
            if (!slot->enabledBox.checked()) a.click(slot->enabledBox.name());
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

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        MainForm window('.', "1.2.3");
        window.form.FormShow();
        benchmark::DoNotOptimize(window.form.state.VORNi);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_OpenSession(benchmark::State& state) {
    const auto& file = sessionFile();
    for (auto _ : state) {
        auto window = vorn::openSession(file.path, '.', "1.2.3");
        benchmark::DoNotOptimize(window->form.state.VORNt);
    }
}
BENCHMARK(BM_OpenSession)->Unit(benchmark::kMillisecond);

}  // namespace
