// What entering rows of measurements into the window gives, computed without its controls: the
// form's arithmetic alone (the Z lookups, the stream qualities, the index, the period-set index
// of the last ten recorded rows), with the editors' ranges and the flow limits as the form holds
// them. A row is entered in the window's fixed order: the reuse switch, Ve, Vs, Vr, Vd, Vf, the
// thirty slots in table order, Qd; it is recorded as a period where its index can be computed.
//
// Rows depend on the rows before them only through what the form carries: the flows and settings
// an empty cell keeps, the reuse switch, Qd's minimum, the last ten recorded periods. So a row is
// entered in stages, and only the stages marked "in order" see the carried state: many rows can
// go through the other stages at once, on any thread. The carried flows and settings are a
// CarriedState of their own, which a copy can carry ahead of the rows before.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "carried_state.h"
#include "curves.h"
#include "grid_z.h"
#include "main_form.h"
#include "measurement_row.h"
#include "row_work.h"
#include "quality.h"
#include "row_entry.h"
#include "set_index.h"
#include "vorn_index.h"

namespace vorn {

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
    void carry(RowWork& w) { carried_.carry(w); }  // in order: the flows and settings; MeasurementError
    // The state carry carries: a copy of it can carry rows ahead (see CarriedState).
    CarriedState& carried() { return carried_; }
    static void index(RowWork& w);   // VORNi; any thread
    // Before a run of rows goes through the stages: the periods older than the table are let go.
    void startRows();
    void record(RowWork& w);         // in order: the periods table
    void setIndex(RowWork& w) const;  // VORNt of a recorded row; any thread, while none is recorded
    void carrySetIndex(RowWork& w);  // in order: an unrecorded row keeps the table's VORNt

private:
    NumberFormat format_;
    CarriedState carried_;
    // The curves, one per kind, each resampled once when the engine starts: the lookups only
    // read them after that, so threads share them.
    mutable std::array<CurveState, kKindCount> curves_;
    std::array<GridZ, kKindCount> gridZ_;  // their grid points' Z, by kind
    // The periods recorded since the last startRows(), after the table as it stood then, oldest
    // first: a row's table is the last of them up to its own.
    std::vector<PeriodValues> recorded_;
    RowResult last_;  // what the last row left: its periods and set index
    RowWork work_;    // enter's
};

}  // namespace vorn
