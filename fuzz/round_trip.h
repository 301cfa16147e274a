// The round trip of a session: the window saved (in memory) and opened again. What the file holds
// must come back byte for byte, and every result shown must be the same, but for what follows the
// window's history rather than its inputs:
// - the chart and the menu (the opened window shows the diagram page with the chart hidden);
// - the period-set results and the countdown: the opened window computes VORNt for its table
//   with the current settings, where the saved one may show a VORNt from before a setting changed;
// - the lower limits of Qd's editor and slider (kept when Qs + 0.01 exceeds their upper limits),
//   and the upper limits of the exit and reuse flows' sliders (kept when the entry flow's slider
//   stands at its minimum, which no maximum may reach);
// - the "Z:" label and Z of disabled slots, which keep whatever they showed when last enabled;
// - the status bar's notices of period-set results kept from before and of a replaced typed value;
// - the live sources gone too long without a reading, and the status bar's notice that the
//   automatic collection waits for them: the opened window has had no reading yet.
#pragma once

#include <string>
#include <vector>

#include "main_form.h"

namespace vorn::fuzz {

// The differences found; none: empty. The window's edit must be committed, as the menu does; a
// window not yet shown has no menu and nothing to compare.
std::vector<std::string> roundTripFaults(const MainForm& window);

}  // namespace vorn::fuzz
