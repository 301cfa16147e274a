// What the form carries from one row to the next as rows are entered: the flows' and settings'
// editors (an empty cell keeps their value), Qd's slider, the exit slots' Z (an empty cell keeps
// it too) and the reuse switch. A copy carries rows on its own, so rows can be carried ahead of
// the rows before them from a state guessed for them; two states whose snapshots are equal carry
// every row alike.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls.h"
#include "form.h"
#include "row_work.h"

namespace vorn {

class CarriedState {
public:
    // The window's form as it stands; numbers read and written with `format`, which must outlive
    // the state and its copies.
    CarriedState(const Form& form, const NumberFormat& format);
    CarriedState(const CarriedState& other);
    CarriedState& operator=(const CarriedState& other) { return *this = CarriedState(other); }
    CarriedState(CarriedState&&) = default;
    CarriedState& operator=(CarriedState&&) = default;

    // The row's flows and settings, its exit quality and Qd, entered in the form's order, and the
    // index's inputs and the set index's settings they give. A value outside the range its editor
    // has when it is entered is a MeasurementError, after the values before it are entered.
    void carry(RowWork& w);
    // Asks the processor for what carry reads and writes of a row: rows carried one after another
    // were looked up long before, on this core or another.
    static void prefetch(const RowWork& w) {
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

    // Everything carry reads of the state, as plain values.
    struct Snapshot {
        std::array<std::string, kMeasuredFlows> texts;  // by Flow
        std::array<double, kMeasuredFlows> minima, maxima, values;
        int sliderMinimum = 0, sliderMaximum = 0, sliderPosition = 0;
        std::array<SlotState, 10> exit;
        bool reuse = false;
    };
    Snapshot snapshot() const;
    // Whether the state is the snapshot's, its doubles bit for bit.
    bool matches(const Snapshot& s) const;

private:
    ValueEditor& flowEditor(Flow f) { return *flows_[static_cast<std::size_t>(f)]; }
    // The value of a flow's editor parsed from its text again, after a write of the form's own.
    void readBack(Flow f) { values_[static_cast<std::size_t>(f)] = flowEditor(f).value(); }
    void enterFlow(const MeasurementRow& row, Flow f);
    // The minima of Qd's editor and slider after the row's slots, as the cycles of the row leave them.
    void takeExitQuality(const RowWork& w);

    const NumberFormat* format_;
    std::array<std::unique_ptr<ValueEditor>, kMeasuredFlows> flows_;  // by Flow
    std::array<double, kMeasuredFlows> values_{};  // their values, each text parsed once
    // Qd's slider: a click of the reuse switch runs the cycle from it, which puts its position
    // into Qd's editor.
    std::unique_ptr<Slider> qdSlider_;
    std::array<SlotState, 10> exit_{};  // the exit slots: a Z stays while its cell is empty
    bool reuse_ = false;
};

}  // namespace vorn
