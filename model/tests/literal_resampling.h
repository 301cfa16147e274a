// The resampling rule taken literally: every grid point compared with every breakpoint, and the
// straight line evaluated in extended in the rule's order. The one-pass PreencheChart is checked
// against it point for point, and the benchmark measures what the one pass saves.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves.h"

namespace vorn {

inline void literalResampling(std::vector<CurvePoint> bp, ResampledCurve& out) {
    std::sort(bp.begin(), bp.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    out.points.clear();
    const auto i0 = static_cast<long>(std::nearbyint(static_cast<long double>(bp.front().x) * 100));
    const auto i1 = static_cast<long>(std::nearbyint(static_cast<long double>(bp.back().x) * 100));
    out.i0 = static_cast<int>(i0);
    long j = -1;
    for (long i = i0; i <= i1; ++i) {
        const long double q = static_cast<long double>(i) / 100;
        const double x = static_cast<double>(q);
        const bool hit = std::any_of(bp.begin(), bp.end(), [x](const CurvePoint& p) { return p.x == x; });
        long double y;
        if (hit) {
            ++j;
            y = bp[static_cast<std::size_t>(j)].y;
        } else {
            const CurvePoint& a = bp[static_cast<std::size_t>(j)];
            const CurvePoint& b = bp[static_cast<std::size_t>(j + 1)];
            const long double dx = static_cast<long double>(b.x) - a.x;
            const long double dy = static_cast<long double>(b.y) - a.y;
            const long double slope = dy / dx;
            const long double d = q - a.x;
            const long double rise = slope * d;
            y = a.y + rise;
        }
        out.points.push_back({x, static_cast<double>(y)});
    }
}

}  // namespace vorn
