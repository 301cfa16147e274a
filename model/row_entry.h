// How a row of values enters the form, and what it leaves behind: the rules the recalculation
// cycle follows on every change, in one place for the window and for whatever enters rows without
// its controls (a table of measurements, line by line).
#pragma once

#include <array>

#include "controls.h"
#include "flow_limits.h"
#include "numbers.h"
#include "slots.h"

namespace vorn {

// A row is entered in this order: the reuse switch, these flows and settings (the entry flow
// first, as it bounds the exit and reuse flows), the thirty slots in table order, then Qd, whose
// minimum follows the exit quality that the slots give.
inline constexpr std::array<Flow, 5> kFlowsBeforeSlots{Flow::Ve, Flow::Vs, Flow::Vr, Flow::Vd, Flow::Vf};
inline constexpr Flow kFlowAfterSlots = Flow::Qd;

// The value a slider's position stands for (hundredths), which its cycle writes into its editor:
// so a click of the reuse switch, which runs the cycle from Qd's slider, resets Qd from it.
inline Extended sliderValue(const Slider& slider) { return static_cast<Extended>(slider.position()) / 100; }
inline void editorFollowsSlider(const Slider& slider, ValueEditor& editor) {
    editor.setValue(static_cast<double>(sliderValue(slider)));
}

// The lowest design quality above an exit quality Qs, as Qd's editor and its slider (hundredths)
// take it for their minima.
struct ExitQualityMinima {
    double editor;
    int slider;
};
ExitQualityMinima exitQualityMinima(Extended Qs);
// Qd's editor and slider take the minima (each ignores a minimum that would cross its maximum).
void followExitQuality(const ExitQualityMinima& minima, ValueEditor& qd, Slider& qdSlider);
// Whether both would take them.
bool exitQualityTaken(const ExitQualityMinima& minima, const ValueEditor& qd, const Slider& qdSlider);

// A recorded period holds each value as its cell shows it: three decimals.
inline constexpr int kPeriodCellDecimals = 3;

}  // namespace vorn
