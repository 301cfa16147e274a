// A number cell of the history, read as the periods table reads its own cells.
#pragma once

#include <string_view>

#include "numbers.h"

namespace vorn {

// The cell with a point for the decimal separator; ConversionError for text that is no number.
// The cells the window writes ("%3.3f": whole digits, a point, three decimals) are read as their
// thousandths divided by 1000, which gives the same long double as the parse of the text and
// is many times faster over a million periods.
Extended cellValue(std::string_view text);

}  // namespace vorn
