// The round trip of a session: the window saved (in memory) and opened again. What the file holds
// must come back byte for byte, and every result shown must be the same, but for what follows the
// window's history rather than its inputs:
// - the chart and the menu (the opened window shows the diagram page with the chart hidden);
// - the period-set results and the countdown: the opened window computes VORNt for its table
//   with the current settings, where the saved one may show a VORNt from before a setting changed;
// - sliders other than those of enabled slots (a flow's slider stays where it was when the entry
//   flow clamps its editor, and a disabled slot's slider does not follow its editor), and the lower
//   limit of Qd (kept when Qs + 0.01 exceeds its upper limit);
// - the "Z:" label and Z of disabled slots, which keep whatever they showed when last enabled.
#pragma once

#include <string>
#include <vector>

#include "main_form.h"

namespace vorn::fuzz {

// The differences found; none: empty. The window's edit must be committed, as the menu does; a
// window not yet shown has no menu and nothing to compare.
std::vector<std::string> roundTripFaults(const MainForm& window);

}  // namespace vorn::fuzz
