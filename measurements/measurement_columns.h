// The columns of a table of measurements: one per input of the window, headed by the name a user
// reads there (the slot table's measurement headers), and an optional first column of labels.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "slots.h"

namespace vorn {

struct MeasurementColumn {
    enum class Kind { Label, Slot, Flow };
    Kind kind = Kind::Label;
    std::size_t index = 0;  // Slot: into kSlots; Flow: the Flow's number (Qd to Vr)

    static MeasurementColumn slot(std::size_t i) { return {Kind::Slot, i}; }
    static MeasurementColumn flow(Flow f) { return {Kind::Flow, static_cast<std::size_t>(f)}; }
    bool operator==(const MeasurementColumn&) const = default;
};

// The flows and settings a row can set, Qd to Vr.
inline constexpr std::size_t kMeasuredFlows = 6;

// The header a label column takes when a table is written; any of kLabelHeaders is read as one.
inline constexpr const char* kLabelHeader = "Rótulo";
inline constexpr std::array<std::string_view, 3> kLabelHeaders{"Rótulo", "Data", ""};

// The column a header names (blanks around it ignored), or nothing. A label header names a
// label column only in the first place.
std::optional<MeasurementColumn> columnForHeader(std::string_view header, bool first);

// The header of a column as a table is written.
std::string_view headerOf(const MeasurementColumn& column);

// Every column, in the order a table is written: the label, the flows and settings in the order
// they are entered, then the thirty slots stream by stream.
std::array<MeasurementColumn, 1 + kMeasuredFlows + kSlots.size()> writtenColumns();
// The columns of the template, which a user fills in beside the window: as writtenColumns, but
// each stream's slots in the order its page shows them.
std::array<MeasurementColumn, 1 + kMeasuredFlows + kSlots.size()> templateColumns();

}  // namespace vorn
