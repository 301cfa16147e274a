// How a period came to be recorded, and the label that the row it came from carried: what the
// history keeps beside the period's cells.
#pragma once

#include <functional>
#include <string>

#include "grid.h"

namespace vorn {

enum class PeriodOrigin { Hand, Timer, Import, Sensor };

// The shown names: "à mão", "automático", "importado", "sensor".
const char* originName(PeriodOrigin origin);

struct RecordedPeriod {
    const StringGrid::Row& cells;  // as the grid shows them, the period's number first
    PeriodOrigin origin;
    const std::string& label;  // the imported row's label; empty otherwise
};

// Returns whether the period went on to the history (a history that failed takes none).
using PeriodRecordedEvent = std::function<bool(const RecordedPeriod&)>;

}  // namespace vorn
