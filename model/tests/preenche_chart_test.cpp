// The one-pass resampling against the rule written out literally: every grid point compared with
// every breakpoint, and the straight line evaluated in extended in the rule's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curves.h"

namespace vorn {
namespace {

ResampledCurve literalResampling(std::vector<CurvePoint> bp) {
    std::sort(bp.begin(), bp.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    ResampledCurve out;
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
    return out;
}

void expectSamePoints(const ResampledCurve& actual, const ResampledCurve& expected) {
    EXPECT_EQ(actual.i0, expected.i0);
    ASSERT_EQ(actual.points.size(), expected.points.size());
    for (std::size_t k = 0; k < expected.points.size(); ++k) {
        ASSERT_EQ(actual.points[k].x, expected.points[k].x) << "point " << k;
        ASSERT_EQ(actual.points[k].y, expected.points[k].y) << "point " << k << " at x " << expected.points[k].x;
    }
}

TEST(PreencheChart, GivesTheLiteralRulesPointsForEveryKind) {
    for (const QualityCurve& curve : kQualityCurves) {
        SCOPED_TRACE(curve.title);
        const std::vector<CurvePoint> bp(curve.breakpoints.begin(), curve.breakpoints.end());
        ResampledCurve resampled;
        PreencheChart(bp, resampled);
        expectSamePoints(resampled, literalResampling(bp));
    }
}

TEST(PreencheChart, SortsBreakpointsGivenInAnyOrder) {
    const QualityCurve& ph = curveOf(ParameterKind::PH);
    std::vector<CurvePoint> reversed(ph.breakpoints.rbegin(), ph.breakpoints.rend());
    ResampledCurve fromReversed, fromTable;
    PreencheChart(reversed, fromReversed);
    PreencheChart({ph.breakpoints.begin(), ph.breakpoints.end()}, fromTable);
    expectSamePoints(fromReversed, fromTable);
}

TEST(PreencheChart, ReplacesWhatTheCurveHeld) {
    ResampledCurve curve;
    PreencheChart({{0, 1}, {100, 0}}, curve);
    PreencheChart({{2, 0}, {2.02, 1}}, curve);
    EXPECT_EQ(curve.i0, 200);
    ASSERT_EQ(curve.points.size(), 3u);
    EXPECT_EQ(curve.points[1].x, 2.01);
    EXPECT_NEAR(curve.points[1].y, 0.5, 1e-12);
}

TEST(PreencheChart, HoldsOffGridInputsLevelInsteadOfReadingPastTheBreakpoints) {
    ResampledCurve curve;
    PreencheChart({}, curve);
    EXPECT_TRUE(curve.empty());
    // 0.004 is no grid point: the first grid points meet no breakpoint, and the hit at 0.02 is
    // the first one met, so it takes the y of the first breakpoint.
    PreencheChart({{0.004, 0.3}, {0.02, 0.7}}, curve);
    ASSERT_EQ(curve.points.size(), 3u);
    for (const CurvePoint& p : curve.points) EXPECT_EQ(p.y, 0.3) << p.x;
    // One breakpoint: one point.
    PreencheChart({{3.5, 0.25}}, curve);
    ASSERT_EQ(curve.points.size(), 1u);
    EXPECT_EQ(curve.points[0].x, 3.5);
    EXPECT_EQ(curve.points[0].y, 0.25);
}

}  // namespace
}  // namespace vorn
