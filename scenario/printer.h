// The properties that a scenario prints, one "NAME.PROPERTY = VALUE" line each (several for
// lists, the chart's curve and the periods grid's cells).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main_form.h"

namespace vorn::scenario {

// Texts between double quotes exactly as held; doubles "%.17g", extended "%.21Lg", always with a
// point; booleans true/false; colours #RRGGBB. A ScriptError for an unknown name or property.
std::vector<std::string> printProperty(const MainForm& window, std::string_view name, std::string_view property);

// Every property of every control and of the state, in name order: the window as a whole, for
// comparing two windows.
std::vector<std::string> printWindow(const MainForm& window);

}  // namespace vorn::scenario
