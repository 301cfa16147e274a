// The limits that follow other values: the entry flow bounds the exit and reuse flows, and the
// exit quality is the lowest design quality Qd that can be set.
#pragma once

#include "controls.h"
#include "numbers.h"
#include "slots.h"

namespace vorn {

// The upper limit of a flow's editor for an entry flow: the exit flow may reach the entry flow,
// the reuse flow twice that; the others have their table's maximum.
double flowMaximum(Flow f, double entryFlow);

// The same for a flow's slider, in hundredths, for the entry flow's slider position.
int sliderMaximum(Flow f, int entrySteps);

// The exit and reuse flows' editors take their maxima for the entry flow `ve` (l/s); with `clamp`
// their values are brought down to them.
void limitFlowsToEntry(double ve, ValueEditor& vs, ValueEditor& vr, bool clamp = true);

// The lowest Qd above the exit quality Qs, as Qd's editor takes it for its minimum.
double designQualityMinimum(Extended Qs);

}  // namespace vorn
