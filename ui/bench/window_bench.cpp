// The window's speed: a slider step with the curve shown (against the same step with the chart
// hidden), a switch to the longest curve, writing the report of a full window, and the start-up
// to the first painted frame (against a program that shows an empty QWidget). Each reports the
// median of its samples in milliseconds; the ratios are printed after the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "application.h"
#include "chart_view.h"
#include "file_commands.h"
#include "uPrincipal.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::map<std::string, double> medians;  // milliseconds, by measurement

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void reportMedian(benchmark::State& state, const std::string& name, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    medians[name] = median;
    state.counters["median_ms"] = median;
}

// The window with the entry page open and the total residues slot (kind 8, 50,001 points)
// enabled, so that its curve is shown and marked.
struct ResiduesWindow {
    ResiduesWindow() {
        window.show();
        while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents();
        window.form().form.menuLabel(vorn::Page::Entrada).click();
        window.form().form.slot(8).enabledBox.click();
        settle();
        slider = window.findChild<QSlider*>("trkQ_RT_E");
    }
    // Delivers what is pending: the window's update request paints it.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    vorn::ui::TfrmPrincipal window{'.'};
    QSlider* slider = nullptr;
};

void sliderStep(benchmark::State& state, bool chartShown) {
    ResiduesWindow w;
    // Hidden: the chart panel is taken off the page, since the form shows the chart again at every
    // lookup; everything else of the step stays the same.
    if (!chartShown) w.window.chartPanel().hide();
    std::vector<double> samples;
    int direction = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        w.slider->setValue(w.slider->value() + direction);  // as the user's move reaches the widget
        ResiduesWindow::settle();
        samples.push_back(milliseconds(Clock::now() - start));
        if (w.slider->value() >= 5100 || w.slider->value() <= 4900) direction = -direction;
    }
    state.counters["chart_paints"] = static_cast<double>(w.window.chart().paints());
    reportMedian(state, chartShown ? "step, chart shown" : "step, chart hidden", samples);
}

// A live reading from its arrival on the window's thread to the index shown: the payload read,
// the value set, the recalculation with the kind-8 curve shown, and the paint. (Readings that
// follow within 100 ms of the last update wait for the next; that wait is not counted.)
void BM_ReadingToShownIndex(benchmark::State& state) {
    ResiduesWindow w;
    w.window.setLiveSources(false);
    auto& live = w.window.form().sources;
    live.setSource("edtQ_RT_E", *vorn::sources::parseSource("mqtt://127.0.0.1/residuos").setting);
    w.window.form().form.slot(8).sensorBox.click();
    std::vector<double> samples;
    int step = 0;
    for (auto _ : state) {
        const std::string payload = std::to_string(100 + (step++ % 200)) + ".5";
        const auto start = Clock::now();
        live.arrive("edtQ_RT_E", payload);
        if (!live.flush().empty()) state.SkipWithError("the reading raised an error");
        ResiduesWindow::settle();
        samples.push_back(milliseconds(Clock::now() - start));
    }
    reportMedian(state, "reading to shown index", samples);
}
BENCHMARK(BM_ReadingToShownIndex)->Iterations(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SliderStepChartShown(benchmark::State& state) { sliderStep(state, true); }
void BM_SliderStepChartHidden(benchmark::State& state) { sliderStep(state, false); }
BENCHMARK(BM_SliderStepChartShown)->Iterations(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SliderStepChartHidden)->Iterations(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// From another slot's curve to the kind-8 curve: the rebuild of 50,001 points and the first
// paint of the chart.
void BM_SwitchToResiduesCurve(benchmark::State& state) {
    ResiduesWindow w;
    auto* other = w.window.findChild<QSlider*>("trkQ_V_Q");  // the free variable, kind 10
    std::vector<double> samples;
    int direction = 1;
    for (auto _ : state) {
        other->setValue(other->value() + direction);
        ResiduesWindow::settle();
        const auto start = Clock::now();
        w.slider->setValue(w.slider->value() + direction);
        ResiduesWindow::settle();
        const auto elapsed = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        samples.push_back(milliseconds(elapsed));
        direction = -direction;
    }
    state.counters["curve_drawings"] = static_cast<double>(w.window.chart().curveDrawings());
    reportMedian(state, "switch to the kind-8 curve", samples);
}
BENCHMARK(BM_SwitchToResiduesCurve)->Iterations(100)->Unit(benchmark::kMillisecond)->UseManualTime();

// Writing the report of a full window: every slot enabled, reuse on, ten periods, the kind-8
// curve on the chart; from the menu's operation to the file renamed into place.
void BM_WriteReport(benchmark::State& state) {
    ResiduesWindow w;
    vorn::Form& form = w.window.form().form;
    for (int i = 0; i < vorn::kMaxPeriods; ++i) form.btnAdicionaIntervalo().click();  // while VORNi is valid
    form.chkReuso().click();
    for (const auto& row : vorn::kSlots)
        if (!form.slot(row.code).enabledBox.checked()) form.slot(row.code).enabledBox.click();
    form.slot(8).editor.type("60");  // the curve of kind 8 shown again, and marked
    ResiduesWindow::settle();
    const QString path = QDir::temp().filePath(QStringLiteral("vorn-bench-report.pdf"));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!w.window.files().exportReportTo(path)) {
            state.SkipWithError("the report was not written");
            return;
        }
        samples.push_back(milliseconds(Clock::now() - start));
    }
    QFile::remove(path);
    state.counters["periods"] = w.window.form().periods.periodCount();
    reportMedian(state, "report", samples);
}
BENCHMARK(BM_WriteReport)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the start of the probe's process to the byte it writes after its first painted frame.
double startUp(const char* mode) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = VORN_STARTUP_PROBE;
    std::string argument = mode;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    ::close(pipe[1]);
    char byte = 0;
    const bool painted = spawned == 0 && ::read(pipe[0], &byte, 1) == 1;
    const auto elapsed = Clock::now() - start;
    ::close(pipe[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) ::waitpid(child, nullptr, 0);
    return painted ? milliseconds(elapsed) : -1;
}

void startUpBenchmark(benchmark::State& state, const char* mode, const std::string& name) {
    std::vector<double> samples;
    for (auto _ : state) {
        const double ms = startUp(mode);
        if (ms < 0) {
            state.SkipWithError("the probe did not paint");
            return;
        }
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
    }
    reportMedian(state, name, samples);
}

void BM_StartUpWindow(benchmark::State& state) { startUpBenchmark(state, "window", "start-up, window"); }
void BM_StartUpEmptyWidget(benchmark::State& state) { startUpBenchmark(state, "empty", "start-up, empty QWidget"); }
BENCHMARK(BM_StartUpWindow)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StartUpEmptyWidget)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

void printRatio(const char* what, const std::string& a, const std::string& b, double limit) {
    if (!medians.count(a) || !medians.count(b)) return;
    std::printf("%s: %.3f ms / %.3f ms = %.2f (at most %.0f)\n", what, medians[a], medians[b], medians[a] / medians[b],
                limit);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("slider step, chart shown against hidden", "step, chart shown", "step, chart hidden", 3);
    printRatio("start-up, window against an empty QWidget", "start-up, window", "start-up, empty QWidget", 5);
    if (medians.count("report")) std::printf("report: %.3f ms (at most 500)\n", medians["report"]);
    return 0;
}
