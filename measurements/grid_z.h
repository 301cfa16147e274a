// The Z of every grid point of a kind's curve, in thousandths, as the lookup gives it. A table's
// readings are mostly written in hundredths, so they lie on the grid or beyond the curve (where Z
// is 0), and are found here with a multiplication and a comparison instead of the lookup's
// extended arithmetic; any other value is left to the lookup.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "curves.h"
#include "quality.h"

namespace vorn {

class GridZ {
public:
    GridZ() = default;
    // From a resampled curve: each point's Z is the one its lookup gives.
    explicit GridZ(const ResampledCurve& curve) : i0_(curve.i0) {
        points_.reserve(curve.points.size());
        for (std::size_t k = 0; k < curve.points.size(); ++k)
            points_.push_back({curve.points[k].x, zThousandths(gridPointZ(curve, k))});
        if (!points_.empty()) {
            low_ = points_.front().x - kBeyond;
            high_ = points_.back().x + kBeyond;
        }
    }

    // Whether the value is a grid point or beyond the grid, and then its Z in thousandths.
    bool find(double value, int& z) const {
        if (points_.empty() || std::isnan(value)) return false;
        if (value < low_ || value > high_) {
            z = 0;  // what the lookup gives beyond the curve
            return true;
        }
        // The grid's x are double(i/100): for one of them, value × 100 lies within far less than
        // a half of i, so the truncation finds its index (a value just below the first point finds
        // 0, and fails the comparison).
        const auto k = static_cast<std::int64_t>(value * 100 - i0_ + 0.5);
        if (k < 0 || k >= static_cast<std::int64_t>(points_.size())) return false;
        const Point& p = points_[static_cast<std::size_t>(k)];
        if (p.x != value) return false;
        z = p.z;
        return true;
    }

private:
    struct Point {
        double x;
        int z;
    };
    // Farther from the grid than the lookup's rounding of a value to hundredths could bring back.
    static constexpr double kBeyond = 0.02;
    int i0_ = 0;
    double low_ = 0, high_ = 0;
    std::vector<Point> points_;
};

}  // namespace vorn
