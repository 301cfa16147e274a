// One recalculation's arithmetic on the start-up inputs: the three stream qualities, then the index.
#include <benchmark/benchmark.h>

#include <array>
#include <variant>

#include "quality.h"
#include "vorn_index.h"

namespace vorn {
namespace {

// Each stream with the one slot that starts enabled: the entry free variable (Z 1000, tenth), the
// exit free variable (Z 900, eighth) and the reuse pH (Z 41, first).
std::array<SlotFactor, 10> streamWithOneSlot(std::size_t order, int z) {
    std::array<SlotFactor, 10> slots{};
    slots[order - 1] = {true, z};
    return slots;
}

void BM_QualitiesAndIndexAtStartUp(benchmark::State& state) {
    const auto entry = streamWithOneSlot(10, 1000), exitStream = streamWithOneSlot(8, 900),
               reuse = streamWithOneSlot(1, 41);
    for (auto _ : state) {
        const StreamQuality qe = streamQuality(entry), qs = streamQuality(exitStream), qr = streamQuality(reuse);
        const IndexInputs in{
            {.Vf = 1000, .Ve = 10, .Qe = qe.q, .Vs = 10, .Qs = qs.q, .Vr = 0.8L, .Qr = qr.q, .Vd = 1000, .Qd = 1}, false};
        auto result = calculateIndex(in);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_QualitiesAndIndexAtStartUp);

}  // namespace
}  // namespace vorn
