// The one-pass resampling against the rule written out literally: every grid point compared with
// every breakpoint, and the straight line evaluated in extended in the rule's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curves.h"
#include "literal_resampling.h"

namespace vorn {
namespace {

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
        ResampledCurve literal;
        literalResampling(bp, literal);
        expectSamePoints(resampled, literal);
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
