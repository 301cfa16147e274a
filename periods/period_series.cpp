/*
 * Turns the grid's displayed text back into chart points in one pass over the rows, so the points
 * carry the rounding of the cells.
 */
#include "period_series.h"

#include "periods_page.h"

namespace vorn {

std::vector<PeriodPoint> periodSeries(const StringGrid& grid, const NumberFormat& format) {
    std::vector<PeriodPoint> points;
    for (int r = 1; r < grid.rowCount(); ++r) {  // row 0 is the header
        const auto number = format.parseDouble(grid.cell(0, r));
        const auto vorni = format.parseDouble(grid.cell(kColumnVORNi, r));
        const auto qe = format.parseDouble(grid.cell(kColumnQe, r));
        const auto qs = format.parseDouble(grid.cell(kColumnQs, r));
        // One unreadable cell drops the whole row, so there may be fewer points than periods.
        if (!number || !vorni || !qe || !qs) continue;
        points.push_back({static_cast<int>(*number), *vorni, *qe, *qs});
    }
    return points;
}

}  // namespace vorn
