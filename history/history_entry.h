// One period of the history: when and how it was recorded, for which installation, and its
// eleven cells as the periods grid showed them, with a point for the decimal separator.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "grid.h"
#include "period_origin.h"

namespace vorn {

struct HistoryEntry {
    std::string installation;
    std::int64_t recordedAt = 0;  // milliseconds since 1970-01-01 00:00 UTC
    PeriodOrigin origin = PeriodOrigin::Hand;
    std::string label;
    StringGrid::Row cells;
    bool operator==(const HistoryEntry&) const = default;
};

// The periods recorded at from <= time < to (milliseconds, UTC).
struct TimeRange {
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    std::int64_t to = std::numeric_limits<std::int64_t>::max();
};

}  // namespace vorn
