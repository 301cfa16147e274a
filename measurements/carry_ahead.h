// A chunk's rows carried on many threads at once. The carried state is what makes the rows depend
// on each other, and it is set again by nearly every row: a row's empty cells keep a value the
// rows just before it gave. So each segment of the chunk is carried ahead, on any thread, from a
// guess of the state before it: a true state from earlier, with the rows before the segment that
// last gave each value carried into it. Then, in order, each segment is settled against the true
// state: where the true state is the guessed one (or the state ahead before one of the segment's
// first rows), the rows after carry exactly as they were carried ahead, since a row's carrying
// reads nothing but the state and the row; the rows before it are carried again. A row carried
// ahead has its index computed too, which needs nothing more. A guess that is never met costs the
// segment's carrying twice, never a different result.
#pragma once

#include <cstddef>
#include <optional>

#include "carried_state.h"
#include "chunk_work.h"

namespace vorn {

// How many checkpoints a segment keeps: the state before its rows 0, 1, 4, 16, 64, … (so that a
// segment met late is carried again over at most four times the rows that needed it).
inline constexpr std::size_t kCheckpointGrowth = 4;

// The guess of the state before segment s, and the carrying ahead of its rows; the lookups done.
void carryAhead(ChunkWork& w, std::size_t s, const ChunkWork* before, const CarriedState& base);

// Segment s of the chunk `w`, on any thread: its rows' lookups (`lookUp(i)`), then its carrying
// ahead from `base`, a true state from before the rows of `before` (the chunk before, looked up,
// or nullptr), with the rows just before the segment carried into it. Segments of the same chunk
// may run at once; each waits for the lookups of those before it that it reads.
template <class LookUp>
void lookUpAndCarryAhead(ChunkWork& w, std::size_t s, const ChunkWork* before, const CarriedState& base, LookUp lookUp) {
    for (std::size_t i = w.segments[s].begin; i < w.segments[s].end; ++i) lookUp(i);
    w.lookedUp[s].store(true, std::memory_order_release);
    carryAhead(w, s, before, base);
}

// In order, with the true state before the chunk: the chunk's rows as carryInOrder carries them,
// the state left as it leaves it, and the index of each row carried.
std::optional<std::size_t> settle(ChunkWork& w, CarriedState& truth);

}  // namespace vorn
