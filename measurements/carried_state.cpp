/*
 * Replays what entering a row does to the form on private copies of its editors and slider, so the
 * form itself stays untouched. The constructor copies the controls, then carry applies one row
 * after another and leaves the index's inputs and settings in the row. It needs the row's slots,
 * exit minima and stream qualities looked up beforehand. values_ holds the number parsed from each
 * editor's text, so code that rewrites a text must renew the number too. snapshot and matches tell
 * whether a state reached from a guess equals the one reached by carrying the rows in order.
 */
#include "carried_state.h"

#include <bit>
#include <cstdint>

#include "measurement_error.h"
#include "session.h"
#include "value_range.h"

namespace vorn {

namespace {

// The exit stream's first slot in kSlots.
const std::size_t kExitFirst = firstSlotOf(Stream::Exit);

// Stricter than == for zeros, as 0.0 and -0.0 differ here, and looser for NaN, which equals itself
// when its bits are the same.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

template <std::size_t N>
bool sameBits(const std::array<double, N>& a, const std::array<double, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!sameBits(a[i], b[i])) return false;
    return true;
}

}  // namespace

CarriedState::CarriedState(const Form& form, const NumberFormat& format) : format_(&format) {
    const char shown = form.decimalSeparator();
    // Has to visit each flow: copying and snapshots dereference all of flows_ without a null
    // check.
    for (const Flow f : kFlowEntryOrder) {
        const ValueEditor& e = form.flow(f).editor;
        auto copy = std::make_unique<ValueEditor>(e.name(), format, e.minValue(), e.maxValue(), e.increment());
        // The form's text may use another decimal separator than `format`: with a comma shown and
        // a point in `format`, "0,8" is typed as "0.8".
        copy->type(swapSeparator(e.text(), shown, format.decimalSeparator()));
        flows_[static_cast<std::size_t>(f)] = std::move(copy);
        // Reads through flows_, so the editor must have been moved in first.
        readBack(f);
    }
    for (std::size_t i = 0; i < exit_.size(); ++i) {
        // The tag is taken even from an unchecked slot, since a later row that switches the slot
        // on runs a cycle with it.
        const SlotControls& s = form.slot(kSlots[kExitFirst + i].code);
        exit_[i] = {s.enabledBox.checked(), s.editor.tag()};
    }
    const Slider& qd = form.flow(Flow::Qd).slider;
    qdSlider_ = std::make_unique<Slider>(qd.name(), qd.minValue(), qd.maxValue());
    qdSlider_->setPosition(qd.position());
    reuse_ = form.chkReuso().checked();
}

// The editors and the slider are made anew, so the copies diverge freely; only the format is
// shared.
CarriedState::CarriedState(const CarriedState& other)
    : format_(other.format_), values_(other.values_), exit_(other.exit_), reuse_(other.reuse_) {
    for (std::size_t f = 0; f < flows_.size(); ++f) {
        const ValueEditor& e = *other.flows_[f];
        flows_[f] = std::make_unique<ValueEditor>(e.name(), *format_, e.minValue(), e.maxValue(), e.increment());
        flows_[f]->type(e.text());  // a text the editor took once, kept whole
    }
    const Slider& qd = *other.qdSlider_;
    qdSlider_ = std::make_unique<Slider>(qd.name(), qd.minValue(), qd.maxValue());
    qdSlider_->setPosition(qd.position());
}

void CarriedState::carry(RowWork& w) {
    const MeasurementRow& row = w.row;
    // Comes before the row's cells, so a Qd cell in the same row still overrides what the slider
    // puts into the editor.
    if (reuse_ != row.reuse()) {
        reuse_ = row.reuse();
        editorFollowsSlider(*qdSlider_, flowEditor(Flow::Qd));
        readBack(Flow::Qd);
    }
    for (const Flow f : kFlowsBeforeSlots) enterFlow(row, f);
    // Thrown only now, so the flows entered above stay in the state for the rows that follow.
    if (!w.slotError.empty()) throw MeasurementError(w.slotError);
    // Must precede the loop below: it replays the row's changes starting from exit_ as the row
    // before left it.
    takeExitQuality(w);
    for (std::size_t i = 0; i < exit_.size(); ++i) {
        exit_[i].enabled = w.slots[kExitFirst + i].enabled;
        if (exit_[i].enabled) exit_[i].zThousandths = w.slots[kExitFirst + i].zThousandths;
    }
    // Entered after the exit quality, so its range check sees the minimum that quality has just
    // set.
    enterFlow(row, kFlowAfterSlots);

    const auto value = [this](Flow f) -> Extended { return values_[static_cast<std::size_t>(f)]; };
    w.inputs = {{.Vf = value(Flow::Vf), .Ve = value(Flow::Ve), .Qe = w.result.Qe, .Vs = value(Flow::Vs),
                 .Qs = w.result.Qs, .Vr = value(Flow::Vr), .Qr = w.result.Qr, .Vd = value(Flow::Vd),
                 .Qd = value(Flow::Qd)},
                reuse_};
    w.settings = {.Vf = w.inputs.Vf, .Vd = w.inputs.Vd, .Qd = w.inputs.Qd, .Qs = w.result.Qs};
}

void CarriedState::enterFlow(const MeasurementRow& row, Flow f) {
    const MeasuredValue& v = row.flow(f);
    if (!v.present) return;
    ValueEditor& editor = flowEditor(f);
    // Checked against the range as it stands now, which earlier cells of the same row may have
    // moved.
    if (!inRange(v, editor.minValue(), editor.maxValue()))
        throw MeasurementError(rangeError(row, MeasurementColumn::flow(f), v, editor.minValue(), editor.maxValue(),
                                          format_->decimalSeparator()));
    editor.type(v.text);
    // The cell's text, which the reader parsed, is what the editor now holds.
    if (editor.text() == v.text)
        values_[static_cast<std::size_t>(f)] = v.value;
    else
        readBack(f);
    const double value = values_[static_cast<std::size_t>(f)];
    if (f == Flow::Ve) {
        // Clamped as the cycle clamps them, from the values already parsed.
        limitFlowsToEntry(value, flowEditor(Flow::Vs), flowEditor(Flow::Vr), false);
        for (const Flow limited : {Flow::Vs, Flow::Vr}) {
            const double maximum = flowMaximum(limited, value);
            if (values_[static_cast<std::size_t>(limited)] > maximum) {
                flowEditor(limited).setValue(maximum);
                readBack(limited);
            }
        }
    }
    // The slider counts hundredths: 0.85 gives position 85, rounded because the double lies
    // slightly below 0.85.
    if (f == Flow::Qd) qdSlider_->setPosition(roundToInt32(static_cast<Extended>(value) * 100));
}

void CarriedState::takeExitQuality(const RowWork& w) {
    ValueEditor& qd = flowEditor(Flow::Qd);
    if (exitQualityTaken(w.exitMinima, qd, *qdSlider_)) {
        followExitQuality(w.exitMinima, qd, *qdSlider_);  // taken, whatever the cycles before set
        return;
    }
    // Refused: a minimum stays what the last cycle of the row that could set one set. Every
    // change of an exit slot runs a cycle, in the order the row enters them: the switch, then
    // the value.
    std::array<SlotState, 10> exit = exit_;
    const auto cycle = [&] {
        std::array<SlotFactor, 10> factors{};
        for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = {exit[i].enabled, exit[i].zThousandths};
        followExitQuality(exitQualityMinima(streamQuality(factors).q), qd, *qdSlider_);
    };
    // A slot switched on runs two cycles, first with the Z it kept, then with the row's: kept 700
    // and given 850, it is tried at 700, then at 850. One that stays on runs one cycle, one
    // switched off runs one without it, and one that stays off runs none.
    for (std::size_t i = 0; i < exit.size(); ++i) {
        const SlotState& after = w.slots[kExitFirst + i];
        if (exit[i].enabled != after.enabled) {
            exit[i].enabled = after.enabled;
            cycle();
        }
        if (after.enabled) {
            exit[i].zThousandths = after.zThousandths;
            cycle();
        }
    }
}

CarriedState::Snapshot CarriedState::snapshot() const {
    Snapshot s;
    for (std::size_t f = 0; f < flows_.size(); ++f) {
        s.texts[f] = flows_[f]->text();
        s.minima[f] = flows_[f]->minValue();
        s.maxima[f] = flows_[f]->maxValue();
    }
    s.values = values_;
    s.sliderMinimum = qdSlider_->minValue();
    s.sliderMaximum = qdSlider_->maxValue();
    s.sliderPosition = qdSlider_->position();
    s.exit = exit_;
    s.reuse = reuse_;
    return s;
}

bool CarriedState::matches(const Snapshot& s) const {
    // Cheap comparisons first, the editors' texts last.
    if (reuse_ != s.reuse || exit_ != s.exit || !sameBits(values_, s.values) || qdSlider_->minValue() != s.sliderMinimum ||
        qdSlider_->maxValue() != s.sliderMaximum || qdSlider_->position() != s.sliderPosition)
        return false;
    for (std::size_t f = 0; f < flows_.size(); ++f)
        if (flows_[f]->text() != s.texts[f] || !sameBits(flows_[f]->minValue(), s.minima[f]) ||
            !sameBits(flows_[f]->maxValue(), s.maxima[f]))
            return false;
    return true;
}

}  // namespace vorn
