// The batch's rows per second on a table of random valid rows, against the bare calculation of the
// same rows (the Z lookups, the stream qualities and the index, without the form's editors, the
// period record or the files).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "batch.h"
#include "curves.h"
#include "measurement_columns.h"
#include "measurement_reader.h"
#include "quality.h"
#include "text.h"
#include "vorn_index.h"

namespace {

constexpr long kRows = 100000;

// A table of rows within every editor's range whatever the rows before them: Ve from 200 l/s up,
// so that any Vs and Vr below that are within its limits, and Qd 1, which no minimum exceeds.
struct Table {
    Table() {
        std::mt19937 random(7);
        const auto columns = vorn::writtenColumns();
        std::ostringstream text;
        for (std::size_t i = 0; i < columns.size(); ++i) text << (i ? ";" : "") << vorn::headerOf(columns[i]);
        text << "\r\n";
        const auto draw = [&](double low, double high) {
            const auto k = std::uniform_int_distribution<long>(static_cast<long>(low * 100), static_cast<long>(high * 100))(random);
            return vorn::format2(static_cast<vorn::Extended>(k) / 100, ',');
        };
        for (long r = 0; r < kRows; ++r) {
            text << "r" << r;
            for (std::size_t i = 1; i < columns.size(); ++i) {
                text << ';';
                const auto& c = columns[i];
                if (c.kind == vorn::MeasurementColumn::Kind::Flow) {
                    switch (static_cast<vorn::Flow>(c.index)) {
                    case vorn::Flow::Ve: text << draw(200, 400); break;
                    case vorn::Flow::Vs: text << draw(0.5, 200); break;
                    case vorn::Flow::Vr: if (random() % 2) text << draw(0, 400); break;
                    case vorn::Flow::Qd: text << "1"; break;
                    default: text << draw(10, 100000); break;
                    }
                } else if (random() % 3 != 0) {
                    const auto& s = vorn::kSlots[c.index];
                    text << draw(s.minValue, s.maxValue);
                }
            }
            text << "\r\n";
        }
        path = std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()) + ".csv");
        std::ofstream(path, std::ios::binary) << text.str();
    }
    ~Table() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

const Table& table() {
    static const Table t;
    return t;
}

// What the index itself needs of each row: its Z lookups, the stream qualities and the index.
void bareCalculation(const std::vector<vorn::MeasurementRow>& rows, std::array<vorn::CurveState, vorn::kKindCount>& curves) {
    for (const auto& row : rows) {
        std::array<vorn::Extended, vorn::kStreamCount> q{};
        for (const auto& stream : vorn::kStreams) {
            std::array<vorn::SlotFactor, 10> factors{};
            const auto first = static_cast<std::size_t>(vorn::slotsOf(stream.stream).data() - vorn::kSlots.data());
            for (std::size_t i = 0; i < factors.size(); ++i) {
                const auto& v = row.slots[first + i];
                const int kind = static_cast<int>(vorn::kSlots[first + i].kind());
                const auto z = v.present ? curves[static_cast<std::size_t>(kind - 1)].PlotaGraficoY(kind, v.value) : 0;
                factors[i] = {v.present, vorn::zThousandths(z)};
            }
            q[static_cast<std::size_t>(stream.stream)] = vorn::streamQuality(factors).q;
        }
        const auto flow = [&](vorn::Flow f) -> vorn::Extended { return row.flow(f).value; };
        const vorn::IndexInputs in{{.Vf = 1000, .Ve = flow(vorn::Flow::Ve), .Qe = q[0], .Vs = flow(vorn::Flow::Vs),
                                    .Qs = q[1], .Vr = flow(vorn::Flow::Vr), .Qr = q[2], .Vd = flow(vorn::Flow::Vd), .Qd = 1},
                                   row.reuse()};
        benchmark::DoNotOptimize(vorn::calculateIndex(in));
    }
}

std::vector<vorn::MeasurementRow> tableRows() {
    std::vector<vorn::MeasurementRow> rows;
    vorn::MeasurementReader reader(table().path);
    for (vorn::MeasurementRow row; reader.next(row);) rows.push_back(row);
    return rows;
}

// Rows per second of the bare calculation, timed once for the batch's ratio.
double bareRowsPerSecond() {
    static const double rate = [] {
        const auto rows = tableRows();
        std::array<vorn::CurveState, vorn::kKindCount> curves;
        bareCalculation(rows, curves);  // the curves resampled once, as the batch does at its start
        const auto start = std::chrono::steady_clock::now();
        bareCalculation(rows, curves);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return static_cast<double>(rows.size()) / took.count();
    }();
    return rate;
}

void BM_BareCalculation(benchmark::State& state) {
    const auto rows = tableRows();
    std::array<vorn::CurveState, vorn::kKindCount> curves;
    for (auto _ : state) bareCalculation(rows, curves);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareCalculation)->Unit(benchmark::kMillisecond);

void BM_Batch(benchmark::State& state) {
    const auto results = table().path.string() + ".out.csv";
    const double bare = bareRowsPerSecond();
    std::ostringstream messages;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (vorn::runBatch(table().path, results, messages) > vorn::kBatchRowsWithoutIndex)
            state.SkipWithError(messages.str().c_str());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(results);
    const double rows = static_cast<double>(kRows) * static_cast<double>(state.iterations());
    state.counters["rows_per_s"] = benchmark::Counter(rows, benchmark::Counter::kIsRate);
    // The batch's speed as a share of the bare calculation's: what reading, the form's editors,
    // the period record and writing leave of it.
    state.counters["share_of_bare"] = rows / took.count() / bare;
}
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond);

}  // namespace
