// One row of a table of measurements, read and checked: the label and, for every input, whether
// the row has a value and which.
#pragma once

#include <array>
#include <string>

#include "measurement_columns.h"

namespace vorn {

struct MeasuredValue {
    bool present = false;  // an empty cell or a column the table lacks: none
    double value = 0;
    std::string text;  // as written, blanks around it removed
};

struct MeasurementRow {
    long record = 0;  // its number in the file, the header being 1
    std::string label;
    std::array<MeasuredValue, kSlots.size()> slots;  // by index into kSlots
    std::array<MeasuredValue, kMeasuredFlows> flows;  // by Flow, Qd to Vr

    const MeasuredValue& flow(Flow f) const { return flows[static_cast<std::size_t>(f)]; }
    // The reuse switch is on for a row exactly where it has a reuse flow.
    bool reuse() const { return flow(Flow::Vr).present; }
};

}  // namespace vorn
