/*
 * Derives the lowest design quality from an exit quality, and tests or applies it on Qd's two
 * controls.
 */
#include "row_entry.h"

namespace vorn {

// A Qs of 0.50 gives 50 + 1 = 51 for the slider.
ExitQualityMinima exitQualityMinima(Extended Qs) { return {designQualityMinimum(Qs), roundToInt32(Qs * 100) + 1}; }

void followExitQuality(const ExitQualityMinima& minima, ValueEditor& qd, Slider& qdSlider) {
    qd.setMinValue(minima.editor);
    qdSlider.setMinValue(minima.slider);
}

bool exitQualityTaken(const ExitQualityMinima& minima, const ValueEditor& qd, const Slider& qdSlider) {
    return minima.editor <= qd.maxValue() && minima.slider < qdSlider.maxValue();
}

}  // namespace vorn
