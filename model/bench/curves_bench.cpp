// Rebuilding the largest curve (kind 8, 50,001 points) and looking values up on a cached curve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves.h"
#include "literal_resampling.h"

namespace vorn {
namespace {

std::vector<CurvePoint> breakpointsOf(ParameterKind kind) {
    const QualityCurve& curve = curveOf(kind);
    return {curve.breakpoints.begin(), curve.breakpoints.end()};
}

// The rebuild as the lookup does it: the resampled curve keeps its capacity between rebuilds.
void BM_PreencheChartKind8(benchmark::State& state) {
    const auto bp = breakpointsOf(ParameterKind::RT);
    ResampledCurve curve;
    for (auto _ : state) {
        PreencheChart(bp, curve);
        benchmark::DoNotOptimize(curve.points.data());
        benchmark::ClobberMemory();
    }
    state.counters["points"] = static_cast<double>(curve.points.size());
}
BENCHMARK(BM_PreencheChartKind8)->Unit(benchmark::kMicrosecond);

// The same rebuild reached through the lookup after a page switch.
void BM_PlotaGraficoYRebuildKind8(benchmark::State& state) {
    CurveState curves;
    for (auto _ : state) {
        curves.setShownCode(kNoCurveShown);
        benchmark::DoNotOptimize(curves.PlotaGraficoY(8, 250));
    }
}
BENCHMARK(BM_PlotaGraficoYRebuildKind8)->Unit(benchmark::kMicrosecond);

// Baseline: the same grid filled by plain linear interpolation in doubles.
void plainInterpolation(const std::vector<CurvePoint>& bp, std::vector<CurvePoint>& out) {
    out.clear();
    const long i0 = std::lround(bp.front().x * 100), i1 = std::lround(bp.back().x * 100);
    std::size_t s = 0;
    for (long i = i0; i <= i1; ++i) {
        const double x = static_cast<double>(i) / 100.0;
        while (s + 2 < bp.size() && x > bp[s + 1].x) ++s;
        const CurvePoint& a = bp[s];
        const CurvePoint& b = bp[s + 1];
        out.push_back({x, a.y + (b.y - a.y) / (b.x - a.x) * (x - a.x)});
    }
}

void BM_PlainInterpolationKind8(benchmark::State& state) {
    const auto bp = breakpointsOf(ParameterKind::RT);
    std::vector<CurvePoint> out;
    for (auto _ : state) {
        plainInterpolation(bp, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainInterpolationKind8)->Unit(benchmark::kMicrosecond);

void BM_LiteralRuleKind8(benchmark::State& state) {
    const auto bp = breakpointsOf(ParameterKind::RT);
    ResampledCurve out;
    for (auto _ : state) {
        literalResampling(bp, out);
        benchmark::DoNotOptimize(out.points.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LiteralRuleKind8)->Unit(benchmark::kMicrosecond);

// A lookup on the curve on display: no rebuild, the grid point found by index.
void cachedLookup(benchmark::State& state, GroupCode code, Extended value) {
    CurveState curves;
    (void)curves.PlotaGraficoY(code, value);
    for (auto _ : state) benchmark::DoNotOptimize(curves.PlotaGraficoY(code, value));
    if (curves.rebuilds() != 1) state.SkipWithError("the curve was rebuilt");
}
void BM_LookupLastOfKind8(benchmark::State& state) { cachedLookup(state, 8, 500); }
void BM_LookupFirstOfKind1(benchmark::State& state) { cachedLookup(state, 1, 2); }
BENCHMARK(BM_LookupLastOfKind8);
BENCHMARK(BM_LookupFirstOfKind1);

}  // namespace
}  // namespace vorn
