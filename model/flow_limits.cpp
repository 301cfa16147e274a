/*
 * Derives the limits that follow the entry flow or the exit quality, and applies the flow maxima
 * to the two bounded editors.
 */
#include "flow_limits.h"

namespace vorn {

double flowMaximum(Flow f, double entryFlow) {
    switch (f) {
    case Flow::Vs: return entryFlow;
    case Flow::Vr: return narrowToDouble(Checked(2) * entryFlow);
    default: return flowRow(f).maxValue;
    }
}

int sliderMaximum(Flow f, int entrySteps) {
    switch (f) {
    case Flow::Vs: return entrySteps;
    case Flow::Vr: return 2 * entrySteps;  // at most 80000
    default: return flowRow(f).sliderMax;
    }
}

void limitFlowsToEntry(double ve, ValueEditor& vs, ValueEditor& vr, bool clamp) {
    for (const auto& [editor, f] : {std::pair<ValueEditor&, Flow>{vr, Flow::Vr}, {vs, Flow::Vs}}) {
        const double maximum = flowMaximum(f, ve);
        editor.setMaxValue(maximum);
        // With ve at 10 and clamp set, a reuse flow of 25 becomes 20 and an exit flow of 25
        // becomes 10.
        if (clamp && editor.value() > maximum) editor.setValue(maximum);
    }
}

double designQualityMinimum(Extended Qs) { return narrowToDouble(Checked(Qs) + 0.01L); }

}  // namespace vorn
