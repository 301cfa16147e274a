/*
 * Translates between header texts and columns through the slot and flow tables, and builds two
 * full column orders that share the label and flows at the front and differ only in how the slots
 * are ordered.
 */
#include "measurement_columns.h"

#include <algorithm>

#include "session.h"
#include "text.h"

namespace vorn {

std::optional<MeasurementColumn> columnForHeader(std::string_view header, bool first) {
    const std::string_view name = trimmed(header);
    // A label header counts only in the first column; further on, the same text is looked up as a
    // slot or flow.
    if (first && std::find(kLabelHeaders.begin(), kLabelHeaders.end(), name) != kLabelHeaders.end())
        return MeasurementColumn{};
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        if (name == kSlots[i].measurementHeader) return MeasurementColumn::slot(i);
    for (const Flow f : kFlowEntryOrder)
        if (name == flowRow(f).measurementHeader) return MeasurementColumn::flow(f);
    return std::nullopt;
}

std::string_view headerOf(const MeasurementColumn& column) {
    switch (column.kind) {
    case MeasurementColumn::Kind::Slot: return kSlots[column.index].measurementHeader;
    case MeasurementColumn::Kind::Flow: return kFlows[column.index].measurementHeader;
    case MeasurementColumn::Kind::Label: break;
    }
    return kLabelHeader;
}

std::array<MeasurementColumn, 1 + kMeasuredFlows + kSlots.size()> writtenColumns() {
    std::array<MeasurementColumn, 1 + kMeasuredFlows + kSlots.size()> columns{};
    // Starts at 1 because the value-initialized columns[0] already stands for the label.
    std::size_t n = 1;
    for (const Flow f : kFlowEntryOrder) columns[n++] = MeasurementColumn::flow(f);
    for (std::size_t i = 0; i < kSlots.size(); ++i) columns[n++] = MeasurementColumn::slot(i);
    return columns;
}

std::array<MeasurementColumn, 1 + kMeasuredFlows + kSlots.size()> templateColumns() {
    auto columns = writtenColumns();
    std::size_t n = 1 + kMeasuredFlows;
    for (const auto& stream : kStreams)
        for (const SlotRow* row : slotsInWindowOrder(stream.stream))
            columns[n++] = MeasurementColumn::slot(static_cast<std::size_t>(row - kSlots.data()));
    return columns;
}

}  // namespace vorn
