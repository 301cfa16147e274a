// Tests' and benchmarks' way into the form's computed state: they place the stream qualities and
// the index that a recalculation would leave, or the busy flag of a running cycle, without
// setting up the slots that would give them.
#pragma once

#include "form.h"

namespace vorn {

struct FormTestAccess {
    static SimulationState& state(Form& form) { return form.state_; }
};

}  // namespace vorn
