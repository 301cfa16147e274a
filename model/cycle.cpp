// The recalculation cycle edtQ_PH_EChange: the sender's group first (its Z, its "Z:" label and
// the other control of the editor and slider pair), then the common steps (flow limits, stream
// qualities, limits of Qd, flow labels, the index and the title line).
#include <string>

#include "flow_limits.h"
#include "form.h"
#include "quality.h"
#include "row_entry.h"
#include "text.h"

namespace vorn {

namespace {

constexpr const char* kFlowLabelPrefix[kStreamCount] = {
    " Vazão de Entrada (l/s), V = ", " Vazão de Saída (l/s), V = ", " Vazão de Reuso (l/s), V = "};

// Clears the busy flag on every way out of the cycle, an error included.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { busy_ = false; }

private:
    bool& busy_;
};

}  // namespace

void Form::edtQ_PH_EChange(Control& sender) {
    if (state_.busy) return;  // a write of the running cycle
    BusyScope scope(state_.busy);
    recalculate(sender);
}

void Form::recalculate(Control& sender) {
    const auto it = members_.find(&sender);
    if (it == members_.end()) {  // no group: the common steps alone
        commonSteps(sender, kNoSlot);
        return;
    }
    const Group& group = *it->second.group;
    switch (it->second.role) {
    case Role::Slider:
        if (!followSlider(group)) return;
        break;
    case Role::Editor:
        if (!followEditor(group)) return;
        break;
    case Role::EnabledBox:
        followEnabledBox(group, static_cast<const CheckBox&>(sender));
        break;
    case Role::SensorBox:  // no handler of its own: the common steps alone
        break;
    }
    commonSteps(sender, group.code);
}

bool Form::followSlider(const Group& g) {
    if (!g.slider->enabled()) return false;
    const Extended value = sliderValue(*g.slider);
    const std::int32_t t = g.code != kNoSlot ? zThousandths(curves_.PlotaGraficoY(g.code, value)) : 0;
    if (g.code > 0) g.zLabel->setCaption("Z: " + format_.format3(t / Extended(1000)));
    g.editor->setValue(static_cast<double>(value));  // its change event meets the busy flag
    g.editor->setTag(t);
    return g.editor->enabled();
}

bool Form::followEditor(const Group& g) {
    const Extended value = g.editor->value();
    if (g.code > 0 && !g.editor->enabled()) return false;
    const Extended z = curves_.PlotaGraficoY(g.code, value);  // with code 0 only empties or reveals the chart
    const std::int32_t t = g.code != kNoSlot ? zThousandths(z) : 0;
    g.editor->setTag(t);
    if (g.code > 0) g.zLabel->setCaption("Z: " + format_.format3(t / Extended(1000)));
    g.slider->setPosition(roundToInt32(value * 100));
    return true;
}

void Form::followEnabledBox(const Group& g, const CheckBox& box) {
    const bool on = box.checked();
    g.slider->setEnabled(on);
    if (g.code > 0) g.editor->setEnabled(on);
    if (on) {
        // The slot's Z from its editor, which comes after the slider in form order.
        state_.busy = false;
        edtQ_PH_EChange(*g.editor);
    }
}

void Form::commonSteps(const Control& sender, GroupCode code) {
    if (code == kNoSlot) curves_.setShownCode(kNoSlot);
    const auto& ve = flow(Flow::Ve);
    if (&sender == &ve.slider) applyFlowLimits(true);
    // While the entry flow is being typed its limits follow each keystroke, but the flows they
    // bound wait for its final value: "20" typed passes through "2".
    if (&sender == &ve.editor) applyFlowLimits(!ve.editor.holdsTypedText());
    fncCalculaQTotal();
    followExitQuality(exitQualityMinima(state_.Qs), flow(Flow::Qd).editor, flow(Flow::Qd).slider);
    // The flows and qualities are read once, for their labels and for the index.
    const IndexValues values = indexValues();
    writeFlowLabels(values);
    clearTitle();
    state_.VORNi = fncCalculaVORN(values);
    writeTitle();
}

void Form::applyFlowLimits(bool clamp) {
    const int veSteps = flow(Flow::Ve).slider.position();
    limitFlowsToEntry(flow(Flow::Ve).editor.value(), flow(Flow::Vs).editor, flow(Flow::Vr).editor, clamp);
    for (const Flow f : {Flow::Vr, Flow::Vs}) flow(f).slider.setMaxValue(sliderMaximum(f, veSteps));
    flowClampsWaiting_ = !clamp;
}

void Form::edtV_ELeave() {
    // The leave's clamp, when it changed the text, has run the cycle that clamps already.
    if (flowClampsWaiting_) edtQ_PH_EChange(flow(Flow::Ve).editor);
}

void Form::writeFlowLabels(const IndexValues& values) {
    const Extended ve = values.Ve, vs = values.Vs, vr = values.Vr;
    flowLabel(Stream::Entry).setCaption(kFlowLabelPrefix[0] + format_.format3(ve));
    flowLabel(Stream::Exit).setCaption(kFlowLabelPrefix[1] + format_.format3(vs));
    // With no entry flow the share is "--": the index then reports the zero flow in the title.
    const std::string share = ve == 0 ? "--" : format_.format2((Checked(vr) * 100 / Checked(ve)).value());
    flowLabel(Stream::Reuse).setCaption(kFlowLabelPrefix[2] + format_.format3(vr) + " (" + share + "% da Ve).");
}

std::string Form::titlePrefix() const { return installation() + ". VORNi: "; }

void Form::clearTitle() {
    lblTitulo1_.setCaption(titlePrefix());
    lblTitulo1_.setColour(kGreen);
}

void Form::writeTitle() {
    if (state_.VORNi == kIndexFailed) {
        lblTitulo1_.setCaption(titlePrefix() + "Erro: " + state_.error);
        lblTitulo1_.setColour(kRed);
    } else {
        lblTitulo1_.setCaption(titlePrefix() + format_.format3(state_.VORNi));
    }
}

void Form::installationRenamed() {
    // Before start-up the title line is still empty; after it, it shows the last result again.
    if (shown_) writeTitle();
}

void Form::fncCalculaQTotal() {
    Extended* fields[kStreamCount] = {&state_.Qe, &state_.Qs, &state_.Qr};
    for (const auto& stream : kStreams) {
        std::array<SlotFactor, 10> factors{};
        // The slots are held in the table's order, so a stream's ten follow each other.
        const auto streamSlots = slotsOf(stream.stream);
        const std::size_t first = firstSlotOf(stream.stream);
        for (std::size_t i = 0; i < streamSlots.size(); ++i) {
            const auto& s = *slots_[first + i];
            factors[i] = {s.enabledBox.checked(), s.editor.tag()};
        }
        const StreamQuality q = streamQuality(factors);
        qualityLabel(stream.stream).setCaption(qualityCaption(stream.qualityPrefix, q, format_.decimalSeparator()));
        *fields[static_cast<int>(stream.stream)] = q.q;
    }
}

IndexValues Form::indexValues() const {
    const auto editor = [this](Flow f) -> Extended { return flow(f).editor.value(); };
    return {.Vf = editor(Flow::Vf), .Ve = editor(Flow::Ve), .Qe = state_.Qe, .Vs = editor(Flow::Vs), .Qs = state_.Qs,
            .Vr = editor(Flow::Vr), .Qr = state_.Qr, .Vd = editor(Flow::Vd), .Qd = editor(Flow::Qd)};
}

Extended Form::fncCalculaVORN(const IndexValues& values) {
    btnAdicionaIntervalo_.setEnabled(false);
    lbxVORNi_.clear();
    state_.error.clear();
    const IndexInputs in{values, chkReuso_.checked()};
    const auto result = calculateIndex(in);
    if (const auto* failure = std::get_if<IndexFailure>(&result)) {
        state_.error = failure->error;
        setNotice(&SimulationState::reason,
                  failure->error.empty() ? failureReason(in, *failure, format_.decimalSeparator()) : std::string());
        return kIndexFailed;
    }
    setNotice(&SimulationState::reason, {});
    const auto& r = std::get<IndexResult>(result);
    lbxVORNi_.setLines(indexLines(in, r, format_.decimalSeparator()));
    btnAdicionaIntervalo_.setEnabled(true);
    return r.VORNi;
}

void Form::chkReusoClick() {
    menuLabel(Page::Reuso).setEnabled(chkReuso_.checked());
    edtQ_PH_EChange(flow(Flow::Qd).slider);
}

}  // namespace vorn
