// The grid's table of Z against the curve lookup it stands in for: wherever it answers, it gives
// what the lookup gives, and it answers for every grid point and far beyond the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid_z.h"

namespace vorn {
namespace {

struct Kind {
    GroupCode code;
    CurveState curve;  // the table's
    CurveState lookUp;  // the lookup's own, resampled alike
    GridZ grid;
    explicit Kind(GroupCode c) : code(c) {
        curve.PlotaGraficoY(code, 0);
        lookUp.PlotaGraficoY(code, 0);
        grid = GridZ(curve.current());
    }
    // Whether the table answers for the value; where it does, its Z must be the lookup's.
    bool answersAsTheLookUp(double value) {
        int z = -1;
        if (!grid.find(value, z)) return false;
        EXPECT_EQ(z, zThousandths(lookUp.PlotaGraficoY(code, value))) << "kind " << code << ", value " << value;
        return true;
    }
};

TEST(GridZ, EveryGridPointAndItsNeighboursGiveTheLookUpsZ) {
    for (GroupCode code = 1; code <= kKindCount; ++code) {
        Kind k(code);
        const auto& points = k.curve.current().points;
        ASSERT_FALSE(points.empty()) << code;
        for (const CurvePoint& p : points) {
            EXPECT_TRUE(k.answersAsTheLookUp(p.x)) << "kind " << code << ", grid point " << p.x;
            k.answersAsTheLookUp(std::nextafter(p.x, -1e9));
            k.answersAsTheLookUp(std::nextafter(p.x, 1e9));
        }
    }
}

// Every reading of two decimals (as the reader parses it) from well below the curve to well above.
TEST(GridZ, ReadingsInHundredthsAroundEachCurveGiveTheLookUpsZ) {
    for (GroupCode code = 1; code <= kKindCount; ++code) {
        Kind k(code);
        const auto& points = k.curve.current().points;
        const auto first = std::llround(points.front().x * 100), last = std::llround(points.back().x * 100);
        for (long long i = first - 300; i <= last + 300; ++i) {
            const double value = static_cast<double>(i) / 100;
            const bool answered = k.answersAsTheLookUp(value);
            if ((i >= first && i <= last) || i < first - 2 || i > last + 2) {
                EXPECT_TRUE(answered) << "kind " << code << ", " << value;
            }
        }
    }
}

TEST(GridZ, OddValuesAreAnsweredAsTheLookUpOrLeftToIt) {
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          -0.0,
                          std::numeric_limits<double>::denorm_min(),
                          1e300,
                          -1e300,
                          7.555,  // a third decimal: the lookup rounds it to a grid point
                          7.545,
                          12.005,
                          12.015,
                          14.295,
                          151.004,
                          151.006,
                          -5.004,
                          -5.006,
                          0.004999,
                          -0.005};
    for (GroupCode code = 1; code <= kKindCount; ++code) {
        Kind k(code);
        for (const double value : odd) k.answersAsTheLookUp(value);
        EXPECT_FALSE(k.answersAsTheLookUp(std::numeric_limits<double>::quiet_NaN()));
        EXPECT_TRUE(k.answersAsTheLookUp(std::numeric_limits<double>::infinity()));
    }
}

}  // namespace
}  // namespace vorn
