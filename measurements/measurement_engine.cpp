#include "measurement_engine.h"

#include <algorithm>

#include "flow_limits.h"
#include "measurement_error.h"
#include "session.h"
#include "text.h"

namespace vorn {

namespace {

constexpr std::array<Flow, 5> kFlowsBeforeSlots{Flow::Ve, Flow::Vs, Flow::Vr, Flow::Vd, Flow::Vf};
constexpr std::size_t kExitFirst = 10;  // the exit stream's first slot in kSlots

// The shortest text of a bound that says it exactly enough to compare a value with.
std::string boundText(double v, char separator) {
    std::string text = formatFixed(v, 6, separator);
    while (text.back() == '0') text.pop_back();
    if (text.back() == separator) text.pop_back();
    return text;
}

// The text of an editor written with another decimal separator.
std::string withSeparator(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

void checkRange(const MeasurementRow& row, const MeasurementColumn& column, const MeasuredValue& v, double min,
                double max, char separator) {
    if (v.value >= min && v.value <= max) return;
    throw MeasurementError(cellPlace(row.record, headerOf(column)) + quotedValue(v.text) + " fora do intervalo de " +
                           boundText(min, separator) + " a " + boundText(max, separator) + ".");
}

}  // namespace

MeasurementEngine::MeasurementEngine(const MainForm& window, char decimalSeparator) : format_(decimalSeparator) {
    const Form& form = window.form;
    const char shown = form.decimalSeparator();
    for (const Flow f : kFlowEntryOrder) {
        const ValueEditor& e = form.flow(f).editor;
        auto copy = std::make_unique<ValueEditor>(e.name(), format_, e.minValue(), e.maxValue(), e.increment());
        copy->type(withSeparator(e.text(), shown, decimalSeparator));
        flows_[static_cast<std::size_t>(f)] = std::move(copy);
    }
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const SlotControls& s = form.slot(kSlots[i].code);
        slots_[i] = {s.enabledBox.checked(), s.editor.tag()};
    }
    const Slider& qd = form.flow(Flow::Qd).slider;
    qdSlider_ = std::make_unique<Slider>(qd.name(), qd.minValue(), qd.maxValue());
    qdSlider_->setPosition(qd.position());
    reuse_ = form.chkReuso().checked();
    result_.Qe = form.state().Qe;
    result_.Qs = form.state().Qs;
    result_.Qr = form.state().Qr;

    const StringGrid& grid = window.periods.grdPeriodos;
    result_.periods = window.periods.periodCount();
    for (int r = 1; r <= result_.periods; ++r) {
        const auto cell = [&](int c) { return parseExtendedOrRaise(grid.cell(c, r), shown); };
        periods_[static_cast<std::size_t>(r - 1)] = {cell(2), cell(3), cell(4), cell(5)};
    }
    result_.VORNt = form.state().VORNt;
}

const RowResult& MeasurementEngine::enter(const MeasurementRow& row) {
    if (reuse_ != row.reuse()) {
        reuse_ = row.reuse();
        flowEditor(Flow::Qd).setValue(static_cast<double>(static_cast<Extended>(qdSlider_->position()) / 100));
    }
    for (const Flow f : kFlowsBeforeSlots) enterFlow(row, f);

    std::array<SlotState, 10> exitBefore{};
    std::copy_n(slots_.begin() + kExitFirst, exitBefore.size(), exitBefore.begin());
    enterSlots(row);
    result_.Qe = quality(Stream::Entry).q;
    result_.Qs = quality(Stream::Exit).q;
    result_.Qr = quality(Stream::Reuse).q;
    followExitQuality(row, exitBefore);
    enterFlow(row, Flow::Qd);

    const auto value = [this](Flow f) -> Extended { return flowEditor(f).value(); };
    const IndexInputs in{{.Vf = value(Flow::Vf), .Ve = value(Flow::Ve), .Qe = result_.Qe, .Vs = value(Flow::Vs),
                          .Qs = result_.Qs, .Vr = value(Flow::Vr), .Qr = result_.Qr, .Vd = value(Flow::Vd),
                          .Qd = value(Flow::Qd)},
                         reuse_};
    const auto outcome = calculateIndex(in);
    result_.indexed = std::holds_alternative<IndexResult>(outcome);
    if (result_.indexed) {
        result_.index = std::get<IndexResult>(outcome);
        result_.error.clear();
        record();
    } else {
        result_.error = std::get<IndexFailure>(outcome).error;
    }
    return result_;
}

void MeasurementEngine::enterFlow(const MeasurementRow& row, Flow f) {
    const MeasuredValue& v = row.flow(f);
    if (!v.present) return;
    ValueEditor& editor = flowEditor(f);
    checkRange(row, MeasurementColumn::flow(f), v, editor.minValue(), editor.maxValue(), format_.decimalSeparator());
    editor.type(v.text);
    if (f == Flow::Ve) limitFlowsToEntry(editor.value(), flowEditor(Flow::Vs), flowEditor(Flow::Vr));
    if (f == Flow::Qd) qdSlider_->setPosition(roundToInt32(static_cast<Extended>(editor.value()) * 100));
}

void MeasurementEngine::enterSlots(const MeasurementRow& row) {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const MeasuredValue& v = row.slots[i];
        slots_[i].enabled = v.present;
        if (!v.present) continue;
        const SlotRow& s = kSlots[i];
        checkRange(row, MeasurementColumn::slot(i), v, s.minValue, s.maxValue, format_.decimalSeparator());
        const auto kind = static_cast<int>(s.kind());
        const Extended z = curves_[static_cast<std::size_t>(kind - 1)].PlotaGraficoY(kind, v.value);
        slots_[i].zThousandths = zThousandths(z);
    }
}

StreamQuality MeasurementEngine::quality(Stream s) const {
    std::array<SlotFactor, 10> factors{};
    const auto first = static_cast<std::size_t>(slotsOf(s).data() - kSlots.data());
    for (std::size_t i = 0; i < factors.size(); ++i)
        factors[i] = {slots_[first + i].enabled, slots_[first + i].zThousandths};
    return streamQuality(factors);
}

void MeasurementEngine::setDesignQualityMinima(Extended Qs) {
    flowEditor(Flow::Qd).setMinValue(designQualityMinimum(Qs));
    qdSlider_->setMinValue(roundToInt32(Qs * 100) + 1);
}

void MeasurementEngine::followExitQuality(const MeasurementRow& row, const std::array<SlotState, 10>& exitBefore) {
    const double lowest = designQualityMinimum(result_.Qs);
    const int lowestStep = roundToInt32(result_.Qs * 100) + 1;
    if (lowest <= flowEditor(Flow::Qd).maxValue() && lowestStep < qdSlider_->maxValue()) {
        setDesignQualityMinima(result_.Qs);  // taken, whatever the cycles before set
        return;
    }
    // Refused: a minimum stays what the last cycle of the row that could set one set. Every
    // change of an exit slot runs a cycle, in the order the row enters them: the switch, then
    // the value.
    std::array<SlotState, 10> exit = exitBefore;
    const auto cycle = [&] {
        std::array<SlotFactor, 10> factors{};
        for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = {exit[i].enabled, exit[i].zThousandths};
        setDesignQualityMinima(streamQuality(factors).q);
    };
    for (std::size_t i = 0; i < exit.size(); ++i) {
        const SlotState& after = slots_[kExitFirst + i];
        if (exit[i].enabled != after.enabled) {
            exit[i].enabled = after.enabled;
            cycle();
        }
        if (row.slots[kExitFirst + i].present) {
            exit[i].zThousandths = after.zThousandths;
            cycle();
        }
    }
}

void MeasurementEngine::record() {
    // The table holds each period as the grid's text, three decimals, and the set index reads
    // the numbers back from it.
    const auto shown = [](Extended v) { return shownValue(v, 3); };
    const Extended Ve = flowEditor(Flow::Ve).value(), Vs = flowEditor(Flow::Vs).value();
    const PeriodValues period{shown(Ve), shown(result_.Qe), shown(Vs), shown(result_.Qs)};
    if (result_.periods == kMaxPeriods)
        std::shift_left(periods_.begin(), periods_.end(), 1);
    else
        ++result_.periods;
    periods_[static_cast<std::size_t>(result_.periods - 1)] = period;

    const SetIndexSettings settings{.Vf = flowEditor(Flow::Vf).value(), .Vd = flowEditor(Flow::Vd).value(),
                                    .Qd = flowEditor(Flow::Qd).value(), .Qs = result_.Qs};
    try {
        result_.VORNt =
            calculateSetIndex(std::span(periods_.data(), static_cast<std::size_t>(result_.periods)), settings).VORNt;
        result_.setFault.clear();
    } catch (const HandlerError& e) {
        result_.setFault = e.what();
    }
}

}  // namespace vorn
