// The commands of the live sources, the same in both runners: `source EDITOR ADDRESS`,
// `reading EDITOR TEXT` and `await EDITOR SECONDS`. The runners open no connection: a reading
// comes only from `reading`, and time passes on the runners' own clock, which `await` moves on.
#pragma once

#include <memory>
#include <string_view>

#include "clock.h"
#include "main_form.h"
#include "user_action.h"

namespace vorn::scenario {

// The start of the error of an address refused, before its reason.
inline constexpr std::string_view kRefusedAddress = "endereço recusado: ";

// Sets or clears the control's source; an address that does not parse is an error box with its
// reason, and leaves the source as it was.
ErrorBoxes sourceCommand(MainForm& window, std::string_view editor, std::string_view address);
// One payload as if from the control's source, taken at once.
ErrorBoxes readingCommand(MainForm& window, std::string_view editor, std::string_view payload);
// The control's next reading: the one waiting, if any; otherwise the seconds pass.
ErrorBoxes awaitCommand(MainForm& window, sources::ManualClock& clock, std::string_view editor, double seconds);

}  // namespace vorn::scenario
