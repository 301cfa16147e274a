// What entering rows of measurements into the window gives, computed without its controls: the
// form's arithmetic alone (the Z lookups, the stream qualities, the index, the period-set index
// of the last ten recorded rows), with the editors' ranges and the flow limits as the form holds
// them. A row is entered in the window's fixed order: the reuse switch, Ve, Vs, Vr, Vd, Vf, the
// thirty slots in table order, Qd; it is recorded as a period where its index can be computed.
//
// Rows depend on the rows before them only through what the form carries: the flows and settings
// an empty cell keeps, the reuse switch, Qd's minimum, the last ten recorded periods. So a row is
// entered in stages, and only the stages marked "in order" see the carried state: many rows can
// go through the other stages at once, on any thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "curves.h"
#include "grid_z.h"
#include "main_form.h"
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
};

// One row on its way through the stages.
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

class MeasurementEngine {
public:
    // Starts from the window as it stands, its edit committed; numbers are read with the
    // decimal separator of the rows' file.
    MeasurementEngine(const MainForm& window, char decimalSeparator);
    MeasurementEngine(const MeasurementEngine&) = delete;
    MeasurementEngine& operator=(const MeasurementEngine&) = delete;

    // Enters the row: every stage in turn. A value outside the range its editor has when it is
    // entered is a MeasurementError (the window would bring it into the range).
    const RowResult& enter(const MeasurementRow& row);

    // The stages, in the order a row goes through them.
    void lookUp(RowWork& w) const;  // the slots and the stream qualities; any thread
    void carry(RowWork& w);          // in order: the flows and settings; MeasurementError
    // Asks the processor for what carry reads of a row ahead of it: the row was filled on another
    // core, and the rows are carried one after another on this one.
    static void prefetchCarried(const RowWork& w) {
        for (const MeasuredValue& v : w.row.flows) __builtin_prefetch(&v);
        // The exit stream's slots, the middle ten: their first and last.
        __builtin_prefetch(&w.slots[kSlots.size() / 3]);
        __builtin_prefetch(&w.slots[kSlots.size() * 2 / 3 - 1]);
        __builtin_prefetch(&w.slotError);
        __builtin_prefetch(&w.exitMinima);
        __builtin_prefetch(&w.result);
        for (std::size_t line = 0; line < sizeof w.inputs; line += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(&w.inputs) + line, 1);
        __builtin_prefetch(&w.settings, 1);
    }
    static void index(RowWork& w);   // VORNi; any thread
    // Before a run of rows goes through the stages: the periods older than the table are let go.
    void startRows();
    void record(RowWork& w);         // in order: the periods table
    void setIndex(RowWork& w) const;  // VORNt of a recorded row; any thread, while none is recorded
    void carrySetIndex(RowWork& w);  // in order: an unrecorded row keeps the table's VORNt

private:
    ValueEditor& flowEditor(Flow f) { return *flows_[static_cast<std::size_t>(f)]; }
    // The value of a flow's editor parsed from its text again, after a write of the form's own.
    void readBack(Flow f) { values_[static_cast<std::size_t>(f)] = flowEditor(f).value(); }
    void enterFlow(const MeasurementRow& row, Flow f);
    // The minima of Qd's editor and slider after the row's slots, as the cycles of the row leave them.
    void takeExitQuality(const RowWork& w);

    NumberFormat format_;
    std::array<std::unique_ptr<ValueEditor>, kMeasuredFlows> flows_;  // by Flow, Qd to Vr
    std::array<double, kMeasuredFlows> values_{};  // their values, each text parsed once
    // Qd's slider: a click of the reuse switch runs the cycle from it, which puts its position
    // into Qd's editor.
    std::unique_ptr<Slider> qdSlider_;
    // The curves, one per kind, each resampled once when the engine starts: the lookups only
    // read them after that, so threads share them.
    mutable std::array<CurveState, kKindCount> curves_;
    std::array<GridZ, kKindCount> gridZ_;  // their grid points' Z, by kind
    std::array<SlotState, 10> exit_{};  // the exit slots: a Z stays while its cell is empty
    bool reuse_ = false;
    // The periods recorded since the last startRows(), after the table as it stood then, oldest
    // first: a row's table is the last of them up to its own.
    std::vector<PeriodValues> recorded_;
    RowResult last_;  // what the last row left: its periods and set index
    RowWork work_;    // enter's
};

}  // namespace vorn
