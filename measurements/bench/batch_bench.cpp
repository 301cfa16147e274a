// The batch's rows per second on a generated table of 1,000,000 rows: on one thread as a share of
// the bare calculation of the same rows (the Z lookups, the stream qualities and the index,
// without the form's editors, the period record or the files; and the same with the period-set
// index of the last ten rows recorded, the whole of the results' arithmetic), on every core
// against one thread (the speed-up), and the memory it takes at its peak.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "batch.h"
#include "curves.h"
#include "measurement_columns.h"
#include "measurement_reader.h"
#include "quality.h"
#include "set_index.h"
#include "text.h"
#include "vorn_index.h"
#include "worker_pool.h"

namespace {

constexpr long kRows = 1000000;
constexpr int kRowsPerDay = 96;  // a row every 15 minutes

// A year and more of a sensor series: flows in a daily cycle with noise, reuse by day, settings
// changed now and then, parameters drifting around a level of their own, cells dropping out (an
// empty cell keeps the value before it) and now and then a reading at the end of its range, whose
// quality of 0 leaves the row without an index. Every value lies within its editor's range
// whatever the rows before it: the exit flow below the entry flow it follows, Qd 1.
struct Table {
    Table() {
        path = std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()) + ".csv");
        std::ofstream file(path, std::ios::binary);
        std::mt19937 random(7);
        const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
        const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
        const auto hundredths = [](double v) { return vorn::format2(std::floor(v * 100) / 100, ','); };
        const auto columns = vorn::writtenColumns();
        std::vector<double> level(vorn::kSlots.size()), swing(vorn::kSlots.size());
        for (std::size_t i = 0; i < level.size(); ++i) {
            const auto& s = vorn::kSlots[i];
            level[i] = uniform(s.minValue, s.maxValue);
            swing[i] = (s.maxValue - s.minValue) * uniform(0.01, 0.1);
        }
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) (line += i ? ";" : "") += vorn::headerOf(columns[i]);
        file << line << "\r\n";
        double ve = 10;  // the entry flow the form holds
        for (long r = 0; r < kRows; ++r) {
            const double day = 2 * M_PI * static_cast<double>(r % kRowsPerDay) / kRowsPerDay;
            line = std::to_string(r / kRowsPerDay) + "d" + std::to_string(r % kRowsPerDay);
            const bool reuse = std::sin(day) > 0;
            for (std::size_t i = 1; i < columns.size(); ++i) {
                line += ';';
                const auto& c = columns[i];
                if (c.kind == vorn::MeasurementColumn::Kind::Flow) {
                    switch (static_cast<vorn::Flow>(c.index)) {
                    case vorn::Flow::Ve:
                        if (chance(0.97)) line += hundredths(ve = std::floor((250 + 120 * std::sin(day) + uniform(-5, 5)) * 100) / 100);
                        break;
                    case vorn::Flow::Vs: if (chance(0.97)) line += hundredths(ve * uniform(0.6, 0.95)); break;
                    case vorn::Flow::Vr: if (reuse) line += hundredths(uniform(0, 1)); break;
                    case vorn::Flow::Qd: if (chance(0.02)) line += "1"; break;
                    default: if (chance(0.01)) line += hundredths(uniform(500, 5000)); break;
                    }
                    continue;
                }
                if (chance(0.03)) continue;  // a drop-out
                const auto& s = vorn::kSlots[c.index];
                double v = level[c.index] + swing[c.index] * std::sin(day + static_cast<double>(c.index)) + uniform(-0.01, 0.01) * swing[c.index];
                if (chance(0.001)) v = chance(0.5) ? s.minValue : s.maxValue;
                line += hundredths(std::clamp(v, s.minValue, s.maxValue));
            }
            file << line << "\r\n";
        }
    }
    ~Table() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

const Table& table() {
    static const Table t;
    return t;
}

// What the index itself needs of each row: its Z lookups, the stream qualities and the index,
// an empty flow cell keeping the value before it; with `setIndex`, VORNt of the last ten rows
// that have an index too.
class BareCalculation {
public:
    explicit BareCalculation(bool setIndex) : setIndex_(setIndex) {}

    void operator()(const vorn::MeasurementRow& row) {
        std::array<vorn::Extended, vorn::kStreamCount> q{};
        for (const auto& stream : vorn::kStreams) {
            std::array<vorn::SlotFactor, 10> factors{};
            const std::size_t first = vorn::firstSlotOf(stream.stream);
            for (std::size_t i = 0; i < factors.size(); ++i) {
                const auto& v = row.slots[first + i];
                const int kind = static_cast<int>(vorn::kSlots[first + i].kind());
                const auto z = v.present ? curves_[static_cast<std::size_t>(kind - 1)].PlotaGraficoY(kind, v.value) : 0;
                factors[i] = {v.present, vorn::zThousandths(z)};
            }
            q[static_cast<std::size_t>(stream.stream)] = vorn::streamQuality(factors).q;
        }
        for (std::size_t f = 0; f < flows_.size(); ++f)
            if (row.flows[f].present) flows_[f] = row.flows[f].value;
        const auto flow = [&](vorn::Flow f) -> vorn::Extended { return flows_[static_cast<std::size_t>(f)]; };
        const vorn::IndexInputs in{{.Vf = flow(vorn::Flow::Vf), .Ve = flow(vorn::Flow::Ve), .Qe = q[0], .Vs = flow(vorn::Flow::Vs),
                                    .Qs = q[1], .Vr = flow(vorn::Flow::Vr), .Qr = q[2], .Vd = flow(vorn::Flow::Vd),
                                    .Qd = flow(vorn::Flow::Qd)},
                                   row.reuse()};
        const auto index = vorn::calculateIndex(in);
        benchmark::DoNotOptimize(index);
        if (!setIndex_ || !std::holds_alternative<vorn::IndexResult>(index)) return;
        const auto shown = [](vorn::Extended v) { return vorn::shownValue(v, 3); };
        if (periods_ == table_.size()) std::shift_left(table_.begin(), table_.end(), 1); else ++periods_;
        table_[periods_ - 1] = {shown(in.Ve), shown(in.Qe), shown(in.Vs), shown(in.Qs)};
        try {
            benchmark::DoNotOptimize(vorn::calculateSetIndex(std::span(table_.data(), periods_), {in.Vf, in.Vd, in.Qd, in.Qs}));
        } catch (const vorn::HandlerError&) {
        }
    }

private:
    bool setIndex_;
    std::array<vorn::PeriodValues, 10> table_{};
    std::size_t periods_ = 0;
    std::array<vorn::CurveState, vorn::kKindCount> curves_;
    std::array<double, vorn::kMeasuredFlows> flows_{1, 1000, 1000, 10, 10, 0.8};
};

// Rows per second of the bare calculation of the table's rows, read a block at a time and timed
// without the reading; timed once for the batch's shares.
double bareRowsPerSecond(bool setIndex) {
    static double rates[2] = {0, 0};
    double& rate = rates[setIndex];
    if (rate == 0) rate = [setIndex] {
        vorn::MeasurementReader reader(table().path);
        BareCalculation bare(setIndex);
        std::vector<vorn::MeasurementRow> rows(10000);
        std::chrono::duration<double> took{};
        long count = 0;
        for (;;) {
            std::size_t n = 0;
            while (n < rows.size() && reader.next(rows[n])) ++n;
            if (n == 0) break;
            if (count == 0) bare(rows[0]);  // the curves resampled once, as the batch does at its start
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t i = 0; i < n; ++i) bare(rows[i]);
            took += std::chrono::steady_clock::now() - start;
            count += static_cast<long>(n);
        }
        return static_cast<double>(count) / took.count();
    }();
    return rate;
}

void BM_BareCalculation(benchmark::State& state) {
    const bool setIndex = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(bareRowsPerSecond(setIndex));
    state.counters["rows_per_s"] = bareRowsPerSecond(setIndex);
}
BENCHMARK(BM_BareCalculation)->ArgName("with_VORNt")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The batch with the threads of the argument, 0 for one per core. The counters: rows/s, the share
// of the bare calculation's speed, and the speed-up over one thread.
void BM_Batch(benchmark::State& state) {
    static double oneThread = 0;
    const int jobs = static_cast<int>(state.range(0));
    const auto results = table().path.string() + ".out.csv";
    std::ostringstream messages;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (vorn::runBatch(table().path, results, messages, {.jobs = jobs}) > vorn::kBatchRowsWithoutIndex)
            state.SkipWithError(messages.str().c_str());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(results);
    const double rate = static_cast<double>(kRows) * static_cast<double>(state.iterations()) / took.count();
    if (jobs == 1) oneThread = rate;
    state.counters["threads"] = jobs > 0 ? jobs : vorn::hardwareThreads();
    state.counters["rows_per_s"] = rate;
    state.counters["share_of_bare"] = rate / bareRowsPerSecond(false);
    state.counters["share_of_bare_with_VORNt"] = rate / bareRowsPerSecond(true);
    if (oneThread > 0) state.counters["speed_up"] = rate / oneThread;
}
BENCHMARK(BM_Batch)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peak of resident memory while a child process runs the batch on every core, in MB (10^6
// bytes): its peak is reset to what it holds when it starts.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void BM_BatchMemory(benchmark::State& state) {
    const auto results = table().path.string() + ".memory.csv";
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) state.SkipWithError("no pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            std::ofstream("/proc/self/clear_refs") << "5";
            std::ostringstream messages;
            vorn::runBatch(table().path, results, messages);
            const long peak = peakKilobytes();
            (void)!::write(pipe[1], &peak, sizeof peak);
            ::_exit(0);
        }
        long peak = -1;
        (void)!::read(pipe[0], &peak, sizeof peak);
        ::close(pipe[0]);
        ::close(pipe[1]);
        ::waitpid(child, nullptr, 0);
        state.counters["peak_MB"] = static_cast<double>(peak) * 1024 / 1e6;
    }
    std::filesystem::remove(results);
}
BENCHMARK(BM_BatchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
