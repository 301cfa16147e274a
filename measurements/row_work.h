// One row of measurements on its way through the engine's stages, and what they make of it.
#pragma once

#include <array>
#include <string>

#include "measurement_row.h"
#include "quality.h"
#include "row_entry.h"
#include "set_index.h"
#include "vorn_index.h"

namespace vorn {

struct RowResult {
    Extended Qe = 0, Qs = 0, Qr = 0;
    bool indexed = false;  // VORNi computed: the row is recorded
    IndexResult index{};
    std::string error;  // without an index: the title's error text (may be empty)
    int periods = 0;    // in the table after the row
    // The period-set index of the table after the row; `setFault` holds its fault instead where
    // it has none, and neither is set while the table is empty.
    Extended VORNt = 0;
    std::string setFault;
};

struct SlotState {
    bool enabled = false;
    int zThousandths = 0;
    bool operator==(const SlotState&) const = default;
};

struct RowWork {
    MeasurementRow row;
    // What the row's own cells give: each slot (the Z of a present one), the stream qualities,
    // and the first slot outside its range ("" for none), which the form meets after the flows.
    std::array<SlotState, kSlots.size()> slots{};
    std::string slotError;
    ExitQualityMinima exitMinima{};  // of the row's exit quality
    // What the carried state makes of it.
    IndexInputs inputs{};
    SetIndexSettings settings{};
    PeriodValues period{};  // as the table records it
    // Where the row is recorded: the end of the periods table after it among the engine's periods.
    std::size_t tableEnd = 0;
    RowResult result;
};

}  // namespace vorn
