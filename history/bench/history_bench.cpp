// The history window's queries on a history of a million periods: opening it on everything (the
// count, the first page of the list, the chart and VORNt of all of them), changing the range to
// the last 7 days (the same of about 120 000 periods), and VORNt over every period alone; and the
// bytes a period costs in the SQLite file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "history_database.h"

namespace {

constexpr std::int64_t kPeriods = 1'000'000;
constexpr std::int64_t kStart = 1'780'000'000'000;  // milliseconds UTC
constexpr std::int64_t kStep = 5000;                // a period every 5 s: about 58 days
constexpr std::int64_t kDay = 24 * 3600 * 1000;
constexpr int kListPage = 256;
constexpr int kChartSpans = 250;

// The history, written once for every benchmark of the run, in a folder removed at the end.
class MillionPeriods {
public:
    MillionPeriods() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-history-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        location_.file = QString::fromStdString((folder_ / "historico.db").string());
        vorn::HistoryDatabase db(location_, false);
        std::vector<vorn::HistoryEntry> batch;
        for (std::int64_t i = 0; i < kPeriods; ++i) {
            char vs[16], qs[16];
            std::snprintf(vs, sizeof vs, "%.3f", 2 + static_cast<double>(i % 97) / 10);
            std::snprintf(qs, sizeof qs, "%.3f", 0.5 + static_cast<double>(i % 41) / 100);
            batch.push_back({"a1b2c3d4-0000-4000-8000-000000000001", kStart + i * kStep, vorn::PeriodOrigin::Sensor, "",
                             {std::to_string(i % 10 + 1), "1000.000", "10.000", "0.980", vs, qs, "1000.000", "0.041",
                              "0.800", "1.000", "0.843"}});
            if (batch.size() == 50000) {
                db.insert(batch);
                batch.clear();
            }
        }
        db.insert(batch);
    }
    ~MillionPeriods() { std::filesystem::remove_all(folder_); }
    const vorn::HistoryLocation& location() const { return location_; }
    std::uintmax_t bytes() const {
        std::uintmax_t total = 0;
        for (const auto& f : std::filesystem::directory_iterator(folder_)) total += f.file_size();
        return total;
    }

private:
    std::filesystem::path folder_;
    vorn::HistoryLocation location_;
};

MillionPeriods& history() {
    static MillionPeriods periods;
    return periods;
}

const std::string kInstallation = "a1b2c3d4-0000-4000-8000-000000000001";
const vorn::SetIndexSettings kSettings{.Vf = 1000, .Vd = 1000, .Qd = 1, .Qs = 0.5};

// What the window shows of a range.
void showRange(vorn::HistoryDatabase& db, vorn::TimeRange range) {
    benchmark::DoNotOptimize(db.count(kInstallation, range));
    benchmark::DoNotOptimize(db.entries(kInstallation, range, kListPage));
    benchmark::DoNotOptimize(db.chart(kInstallation, range, kChartSpans));
    benchmark::DoNotOptimize(vorn::calculateSetIndex(db.setIndexValues(kInstallation, range), kSettings).VORNt);
}

void BM_OpenWindow(benchmark::State& state) {
    auto& h = history();
    for (auto _ : state) {
        vorn::HistoryDatabase db(h.location(), false);
        showRange(db, {});
    }
    state.counters["periods"] = static_cast<double>(kPeriods);
    state.counters["bytes_per_period"] = static_cast<double>(h.bytes()) / kPeriods;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChangeRange(benchmark::State& state) {
    auto& h = history();
    vorn::HistoryDatabase db(h.location(), false);
    for (auto _ : state) showRange(db, {kStart + kPeriods * kStep - 7 * kDay, vorn::TimeRange{}.to});
}
BENCHMARK(BM_ChangeRange)->Unit(benchmark::kMillisecond)->Iterations(5);

// VORNt over every period: read, parsed and computed by the periods table's rule.
void BM_SetIndexOfAll(benchmark::State& state) {
    auto& h = history();
    vorn::HistoryDatabase db(h.location(), false);
    for (auto _ : state) benchmark::DoNotOptimize(vorn::calculateSetIndex(db.setIndexValues(kInstallation, {}), kSettings).VORNt);
}
BENCHMARK(BM_SetIndexOfAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
