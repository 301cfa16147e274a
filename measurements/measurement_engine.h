// What entering rows of measurements into the window gives, computed without its controls: the
// form's arithmetic alone (the Z lookups, the stream qualities, the index, the period-set index
// of the last ten recorded rows), with the editors' ranges and the flow limits as the form holds
// them. A row is entered in the window's fixed order: the reuse switch, Ve, Vs, Vr, Vd, Vf, the
// thirty slots in table order, Qd; it is recorded as a period where its index can be computed.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "curves.h"
#include "main_form.h"
#include "measurement_row.h"
#include "quality.h"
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

class MeasurementEngine {
public:
    // Starts from the window as it stands, its edit committed; numbers are read with the
    // decimal separator of the rows' file.
    MeasurementEngine(const MainForm& window, char decimalSeparator);
    MeasurementEngine(const MeasurementEngine&) = delete;
    MeasurementEngine& operator=(const MeasurementEngine&) = delete;

    // Enters the row. A value outside the range its editor has when it is entered is a
    // MeasurementError (the window would bring it into the range).
    const RowResult& enter(const MeasurementRow& row);

private:
    struct SlotState {
        bool enabled;
        int zThousandths;
    };
    ValueEditor& flowEditor(Flow f) { return *flows_[static_cast<std::size_t>(f)]; }
    void enterFlow(const MeasurementRow& row, Flow f);
    void enterSlots(const MeasurementRow& row);
    StreamQuality quality(Stream s) const;
    // The minima of Qd's editor and slider after the row's slots, as the cycles of the row leave them.
    void followExitQuality(const MeasurementRow& row, const std::array<SlotState, 10>& exitBefore);
    void setDesignQualityMinima(Extended Qs);
    void record();

    NumberFormat format_;
    std::array<std::unique_ptr<ValueEditor>, kMeasuredFlows> flows_;  // by Flow, Qd to Vr
    // Qd's slider: a click of the reuse switch runs the cycle from it, which puts its position
    // into Qd's editor.
    std::unique_ptr<Slider> qdSlider_;
    std::array<SlotState, kSlots.size()> slots_{};
    std::array<CurveState, kKindCount> curves_;  // by kind - 1, each asked for one curve only
    bool reuse_ = false;
    std::array<PeriodValues, 10> periods_{};  // oldest first
    RowResult result_;
};

}  // namespace vorn
