// The recorded periods as numbers, for the chart of the periods: each period's number with its
// VORNi and its entry and exit qualities, as the grid's cells show them.
#pragma once

#include <vector>

#include "grid.h"
#include "text.h"

namespace vorn {

struct PeriodPoint {
    int number;
    double vorni, qe, qs;
};

// The period rows in table order; a row whose cells do not all parse is left out.
std::vector<PeriodPoint> periodSeries(const StringGrid& grid, const NumberFormat& format);

}  // namespace vorn
