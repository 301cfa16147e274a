// The Z of every grid point of a kind's curve, in thousandths, as the lookup gives it. A table's
// readings are mostly written in hundredths, so they lie on the grid or beyond the curve (where Z
// is 0), and are found here with the lookup's own search of the grid, without the rest of its
// work; any other value is left to the lookup.
#pragma once

#include <vector>

#include "curves.h"
#include "quality.h"

namespace vorn {

class GridZ {
public:
    GridZ() = default;
    // From a resampled curve, which outlives it: each point's Z is the one its lookup gives.
    explicit GridZ(const ResampledCurve& curve) : curve_(&curve) {
        z_.reserve(curve.points.size());
        for (std::size_t k = 0; k < curve.points.size(); ++k) z_.push_back(zThousandths(gridPointZ(curve, k)));
        if (!curve.empty()) {
            low_ = curve.points.front().x - kBeyond;
            high_ = curve.points.back().x + kBeyond;
        }
    }

    // Whether the value is a grid point or beyond the grid, and then its Z in thousandths.
    bool find(double value, int& z) const {
        if (!curve_ || curve_->empty()) return false;
        if (value < low_ || value > high_) {  // never NaN, which the grid's search refuses
            z = 0;  // what the lookup gives beyond the curve
            return true;
        }
        const auto index = gridPointOf(*curve_, value);
        if (!index) return false;
        z = z_[*index];
        return true;
    }

private:
    // Farther from the grid than the lookup's rounding of a value to hundredths could bring back.
    static constexpr double kBeyond = 0.02;
    const ResampledCurve* curve_ = nullptr;
    std::vector<int> z_;  // by grid point
    double low_ = 0, high_ = 0;
};

}  // namespace vorn
