/*
 * Ties the lower bounds of Qd's controls to the exit quality; the query compares the same two
 * minima without changing either control.
 */
#include "row_entry.h"

namespace vorn {

namespace {

// Qs 0.5 gives 50 + 1 = 51.
int lowestDesignStep(Extended Qs) { return roundToInt32(Qs * 100) + 1; }

}  // namespace

void followExitQuality(Extended Qs, ValueEditor& qd, Slider& qdSlider) {
    qd.setMinValue(designQualityMinimum(Qs));
    qdSlider.setMinValue(lowestDesignStep(Qs));
}

bool exitQualityTaken(Extended Qs, const ValueEditor& qd, const Slider& qdSlider) {
    return designQualityMinimum(Qs) <= qd.maxValue() && lowestDesignStep(Qs) < qdSlider.maxValue();
}

}  // namespace vorn
