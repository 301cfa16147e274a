// What the batch's stages make of a chunk of rows, by row of the chunk, and the carrying of its
// rows in order.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "carried_state.h"
#include "measurement_error.h"
#include "row_work.h"

namespace vorn {

// Rows of a chunk carried ahead from a state guessed for them (see carry_ahead.h).
struct CarriedSegment {
    std::size_t begin = 0, end = 0;
    std::size_t carriedTo = 0;  // the rows [begin, carriedTo) were carried ahead
    std::vector<std::pair<std::size_t, std::string>> errors;  // the rows whose carrying met one, and its text
    // The state as it stood before some of those rows, the first at `begin`.
    std::vector<std::pair<std::size_t, CarriedState::Snapshot>> checkpoints;
    std::optional<CarriedState> state;  // after them
};

struct ChunkWork {
    std::size_t count = 0;  // rows in the chunk
    std::vector<RowWork> rows;
    std::vector<std::exception_ptr> failures;
    std::vector<std::string> errors;  // its cells' error, "" for none
    bool last = false;                // the file ends after the chunk
    std::exception_ptr readFailure;   // what ended the reading after the chunk, if it failed
    // Carried ahead: each segment's rows, and whether they are looked up.
    std::vector<CarriedSegment> segments;
    std::vector<std::atomic<bool>> lookedUp;  // by segment

    bool fine(std::size_t i) const { return errors[i].empty(); }

    // Before the lookups of a chunk of n rows, in segments of `segmentRows` (0 for none); each
    // lookup clears its own row's outcome.
    void prepare(std::size_t n, std::size_t segmentRows) {
        count = n;
        rows.resize(std::max(rows.size(), n));
        failures.resize(std::max(failures.size(), n));
        errors.resize(std::max(errors.size(), n));
        if (segmentRows == 0) return;
        segments.resize((n + segmentRows - 1) / segmentRows);
        for (std::size_t s = 0; s < segments.size(); ++s) {
            segments[s].begin = s * segmentRows;
            segments[s].end = std::min(n, (s + 1) * segmentRows);
        }
        if (lookedUp.size() < segments.size()) lookedUp = std::vector<std::atomic<bool>>(segments.size());
        for (std::size_t s = 0; s < segments.size(); ++s) lookedUp[s].store(false, std::memory_order_relaxed);
    }

    // A step of row i: a MeasurementError is the row's error, which ends its way through the
    // stages; any other failure ends the batch after the rows before it.
    template <class Step>
    void guarded(std::size_t i, Step step) {
        try {
            step();
        } catch (const MeasurementError& e) {
            errors[i] = e.what();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    }

    // Rows [begin, end) carried in order from `state`, up to the first that fails: one past it, or
    // nothing where none fails.
    std::optional<std::size_t> carryInOrder(CarriedState& state, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (i + 8 < end) CarriedState::prefetch(rows[i + 8]);
            if (!failures[i] && fine(i)) guarded(i, [&] { state.carry(rows[i]); });
            if (failures[i]) return i + 1;
        }
        return std::nullopt;
    }
};

}  // namespace vorn
