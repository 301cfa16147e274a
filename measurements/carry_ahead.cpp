#include "carry_ahead.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <thread>

#include "measurement_engine.h"

namespace vorn {

namespace {

// How far back a guess looks for the rows that last gave each value: a value given longer ago
// comes from the true state it starts from.
constexpr std::size_t kGuessRows = 1024;

const std::size_t kExitFirst = firstSlotOf(Stream::Exit);

// What carrying reads of a row, copied: the row belongs to a segment that may be carrying it at
// the same time, which writes what carrying gives.
RowWork carriedPart(const RowWork& r) {
    RowWork c;
    c.row.record = r.row.record;
    c.row.flows = r.row.flows;
    c.slots = r.slots;
    c.slotError = r.slotError;
    c.exitMinima = r.exitMinima;
    c.result.Qe = r.result.Qe;
    c.result.Qs = r.result.Qs;
    c.result.Qr = r.result.Qr;
    return c;
}

// Until a segment before is looked up: a few polls, then yielding, as the thread looking it up
// may be waiting for a core.
void awaitLookUps(const std::atomic<bool>& lookedUp) {
    for (int polls = 0; !lookedUp.load(std::memory_order_acquire); ++polls) {
        if (polls < 1024)
            _mm_pause();
        else
            std::this_thread::yield();
    }
}

// The rows before segment s that last gave each flow, setting and exit slot, and the row just
// before it, newest first. Rows of the chunk before are taken whatever their errors, which may
// still be being found: a guess needs no certainty.
std::vector<const RowWork*> guessRows(ChunkWork& w, std::size_t s, const ChunkWork* before) {
    std::vector<const RowWork*> taken;
    std::array<bool, kMeasuredFlows> flowFound{};
    std::array<bool, 10> exitFound{};
    std::size_t missing = flowFound.size() + exitFound.size();
    // Takes the row where it gives a value not found yet; whether any is still missing.
    const auto take = [&](const RowWork& r) {
        bool needed = taken.empty();
        const auto found = [&](bool& already, bool given) {
            if (already || !given) return;
            already = needed = true;
            --missing;
        };
        for (std::size_t f = 0; f < flowFound.size(); ++f) found(flowFound[f], r.row.flows[f].present);
        for (std::size_t i = 0; i < exitFound.size(); ++i) found(exitFound[i], r.slots[kExitFirst + i].enabled);
        if (needed) taken.push_back(&r);
        return missing > 0;
    };
    std::size_t looked = 0;
    for (std::size_t t = s; t-- > 0;) {
        awaitLookUps(w.lookedUp[t]);
        const CarriedSegment& seg = w.segments[t];
        for (std::size_t i = seg.end; i-- > seg.begin;) {
            if (++looked > kGuessRows) return taken;
            if (w.failures[i] || !w.fine(i)) continue;
            if (!take(w.rows[i])) return taken;
        }
    }
    if (before)
        for (std::size_t i = before->count; i-- > 0;) {
            if (++looked > kGuessRows || !take(before->rows[i])) return taken;
        }
    return taken;
}

// carryAhead's work, which may fail as a whole.
void carrySegmentAhead(ChunkWork& w, CarriedSegment& seg, std::size_t s, const ChunkWork* before,
                       const CarriedState& base) {
    CarriedState state = base;
    const std::vector<const RowWork*> guess = guessRows(w, s, before);
    for (auto r = guess.rbegin(); r != guess.rend(); ++r) {
        RowWork copy = carriedPart(**r);
        try {
            state.carry(copy);
        } catch (const MeasurementError&) {  // a guess only: the settling finds the truth
        }
    }
    std::size_t i = seg.begin;
    for (std::size_t checkpoint = 0; i < seg.end && !w.failures[i]; ++i) {
        if (i - seg.begin == checkpoint) {
            seg.checkpoints.emplace_back(i, state.snapshot());
            checkpoint = checkpoint == 0 ? 1 : checkpoint * kCheckpointGrowth;
        }
        if (!w.fine(i)) continue;
        try {
            state.carry(w.rows[i]);
            MeasurementEngine::index(w.rows[i]);
        } catch (const MeasurementError& e) {
            seg.errors.emplace_back(i, e.what());
        }
    }
    seg.carriedTo = i;
    seg.state = std::move(state);
}

// Rows carried in order, with their index, as carryInOrder carries them.
std::optional<std::size_t> carryAndIndex(ChunkWork& w, CarriedState& truth, std::size_t begin, std::size_t end) {
    const auto failed = w.carryInOrder(truth, begin, end);
    for (std::size_t i = begin; i < failed.value_or(end); ++i)
        if (!w.failures[i] && w.fine(i)) MeasurementEngine::index(w.rows[i]);
    return failed;
}

}  // namespace

void carryAhead(ChunkWork& w, std::size_t s, const ChunkWork* before, const CarriedState& base) {
    CarriedSegment& seg = w.segments[s];
    seg.checkpoints.clear();
    seg.errors.clear();
    try {
        carrySegmentAhead(w, seg, s, before, base);
    } catch (...) {  // out of memory, say: without a checkpoint, the settling carries every row in order
        seg.checkpoints.clear();
    }
}

std::optional<std::size_t> settle(ChunkWork& w, CarriedState& truth) {
    for (CarriedSegment& seg : w.segments) {
        std::size_t i = seg.begin;
        for (const auto& [row, snapshot] : seg.checkpoints) {
            if (const auto failed = carryAndIndex(w, truth, i, row)) return failed;
            i = row;
            if (truth.matches(snapshot)) {
                for (auto& [erred, text] : seg.errors)
                    if (erred >= row) w.errors[erred] = std::move(text);
                truth = std::move(*seg.state);
                i = seg.carriedTo;
                break;
            }
        }
        if (const auto failed = carryAndIndex(w, truth, i, seg.end)) return failed;
    }
    return std::nullopt;
}

}  // namespace vorn
