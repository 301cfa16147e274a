// The lookup of Z on the resampled curve, the one-curve cache and the view steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "case_names.h"
#include "curves.h"

namespace vorn {
namespace {

// A value as the slider gives it: hundredths over 100 in extended.
Extended hundredths(int h) { return static_cast<Extended>(h) / 100; }

struct ZCase {
    GroupCode code;
    Extended value;
    double z;
};

class FoundZ : public testing::TestWithParam<ZCase> {};

TEST_P(FoundZ, IsTheGridPointsY) {
    const auto& c = GetParam();
    CurveState curves;
    EXPECT_EQ(curves.PlotaGraficoY(c.code, c.value), static_cast<Extended>(c.z)) << c.code << " at " << c.value;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FoundZ, testing::Values(
    ZCase{1, hundredths(721), 1},                       // y = 1 passes the clamp
    ZCase{1, hundredths(216), 0.005000000000000003},
    ZCase{1, hundredths(558), 0.41813953488372096},
    ZCase{101, 5.58, 0.41813953488372096},               // an editor's double finds the same point
    ZCase{1, hundredths(200), 0}, ZCase{1, hundredths(1200), 0},
    ZCase{1, hundredths(450), 0.15}, ZCase{3, hundredths(1032), 0.29},
    ZCase{2, hundredths(599), 0.001428571428571423},
    ZCase{4, hundredths(-500), 0.51}, ZCase{204, hundredths(-250), 0.7960550458715596},
    ZCase{4, hundredths(0), 1}, ZCase{4, -0.0L, 1},
    ZCase{5, hundredths(15100), 0.6},
    ZCase{6, hundredths(1), 0.9996},
    ZCase{8, hundredths(0), 0.89}, ZCase{108, hundredths(4500), 1}, ZCase{208, hundredths(50000), 0},
    ZCase{10, hundredths(2500), 0.75}, ZCase{210, hundredths(10000), 0}),
    [](const testing::TestParamInfo<ZCase>& test) {
        // The value as a double, so that 5.58 and hundredths(558) read alike.
        return "code_" + std::to_string(test.param.code) + "_at_" +
               caseName(numberText(static_cast<double>(test.param.value)));
    });
// clang-format on

TEST(FoundZ, TruncatedToThousandthsKeepsTheDoublesShortfall) {
    CurveState curves;
    EXPECT_EQ(truncateToInt32(curves.PlotaGraficoY(1, hundredths(450)) * 1000), 149);
    EXPECT_EQ(truncateToInt32(curves.PlotaGraficoY(3, hundredths(1032)) * 1000), 289);
}

TEST(FoundZ, IsZeroAllOverTheLowEndOfThePhosphorusCurve) {
    CurveState curves;
    for (int h = 858; h <= 1000; ++h) EXPECT_EQ(curves.PlotaGraficoY(7, hundredths(h)), 0) << h;
}

// Values outside the curve, and values whose nearest hundredth lies outside it: 0.
TEST(NoZ, OutsideTheCurve) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    constexpr Extended inf = std::numeric_limits<Extended>::infinity();
    constexpr Extended huge = std::numeric_limits<Extended>::max();
    struct Case {
        GroupCode code;
        Extended value;
    };
    // Kind 4 runs from -5.00 (Z = 0.51) to 14.29, so its ends tell a cut-off from a curve that
    // merely ends at 0; -5.006 has -5.01 nearest.
    const Case cases[] = {{1, hundredths(199)}, {1, hundredths(1201)}, {1, 0}, {1, -1}, {1, 14}, {1, 12.006L},
                          {1, nan}, {1, inf}, {1, -inf}, {1, huge}, {1, -huge}, {1, 1e300L},
                          {4, -5.006L}, {4, 14.296L}, {4, hundredths(-501)}};
    CurveState curves;
    for (const Case& c : cases) EXPECT_EQ(curves.PlotaGraficoY(c.code, c.value), 0) << c.code << " at " << c.value;
    EXPECT_EQ(curves.rebuilds(), 2);
}

// A value between two hundredths reads the Z of the hundredth its written digits round to, half
// to even, never through its binary value.
TEST(OffTheGrid, ReadsTheNearestGridPoint) {
    struct Case {
        GroupCode code;
        Extended value;
        Extended gridPoint;  // the value the lookup must answer as
    };
    const Case cases[] = {
        {1, 7.555, hundredths(756)},    // the double lies just below 7.555; its digits are a half
        {1, 7.215, hundredths(722)},    // likewise
        {1, 6.835, hundredths(684)},
        {1, 7.545, hundredths(754)},    // a half, to the even 754
        {1, 7.5451, hundredths(755)},   // beyond the half
        {4, -0.125, hundredths(-12)},   // halves to even below 0 as above
        {4, -0.135, hundredths(-14)},
        {1, 7.2149L, hundredths(721)},  // an extended value by its own shortest digits
        {1, 5.584, hundredths(558)},
        {1, 5.586, hundredths(559)},
        {1, 7.125, hundredths(712)},    // an exact half: to the even 712
        {1, 7.375, hundredths(738)},    // an exact half: to the even 738
        {4, -5.004L, hundredths(-500)},  // the curve's first point, Z = 0.51
        {4, 14.294L, hundredths(1429)},  // its last
        {4, -4.996L, hundredths(-500)},
    };
    for (const Case& c : cases) {
        CurveState curves;
        EXPECT_EQ(curves.PlotaGraficoY(c.code, c.value), curves.PlotaGraficoY(c.code, c.gridPoint))
            << c.code << " at " << c.value;
    }
    CurveState curves;
    EXPECT_EQ(curves.PlotaGraficoY(1, 5.584), static_cast<Extended>(0.41813953488372096));
    EXPECT_EQ(curves.PlotaGraficoY(4, -5.004L), static_cast<Extended>(0.51));
}

// Off a grid point by less than half a hundredth the lookup reads that point; by more, its
// neighbour or 0 beyond the curve's ends. On and around every hundredth point of each curve.
TEST(OffTheGrid, AgreesWithTheNeighbouringGridPoints) {
    CurveState curves;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        curves.setShownCode(kNoCurveShown);
        (void)curves.PlotaGraficoY(kind, 0);
        const std::vector<CurvePoint> points = curves.current().points;
        const auto zAt = [&](std::ptrdiff_t k) -> Extended {
            if (k < 0 || k >= static_cast<std::ptrdiff_t>(points.size())) return 0;
            const Extended y = points[static_cast<std::size_t>(k)].y;
            return y > 1 || y < 0.00001L ? 0 : y;
        };
        const std::size_t stride = points.size() / 100 + 1;
        for (std::size_t k = 0; k < points.size(); k += stride) {
            const double x = points[k].x;
            const auto at = static_cast<std::ptrdiff_t>(k);
            const struct {
                Extended value;
                std::ptrdiff_t point;
            } around[] = {{x, at},
                          {std::nextafter(x, 1e9), at},
                          {static_cast<Extended>(x) - 1e-17L, at},
                          {static_cast<Extended>(x) + 0.004L, at},
                          {static_cast<Extended>(x) - 0.004L, at},
                          {static_cast<Extended>(x) + 0.006L, at + 1},
                          {static_cast<Extended>(x) - 0.006L, at - 1}};
            for (const auto& a : around)
                ASSERT_EQ(curves.PlotaGraficoY(kind, a.value), zAt(a.point)) << "kind " << kind << " at " << a.value;
        }
    }
}

TEST(Cache, RebuildsOnlyWhenTheCodeChanges) {
    CurveState curves;
    EXPECT_EQ(curves.shownCode(), kNoCurveShown);
    const Extended z101 = curves.PlotaGraficoY(101, hundredths(558));
    EXPECT_EQ(curves.shownCode(), 101);
    const Extended z1 = curves.PlotaGraficoY(1, hundredths(558));  // same kind, other slot: rebuilt
    const Extended again = curves.PlotaGraficoY(1, hundredths(558));
    EXPECT_EQ(curves.rebuilds(), 2);
    EXPECT_EQ(curves.shownCode(), 1);
    EXPECT_EQ(z101, z1);
    EXPECT_EQ(z1, again);
}

TEST(Cache, CodeWithoutCurveEmptiesItAndKeepsTheShownCode) {
    for (GroupCode none : {0, 11, 111, 999}) {
        SCOPED_TRACE(none);
        CurveState curves;
        (void)curves.PlotaGraficoY(1, hundredths(721));
        EXPECT_EQ(curves.PlotaGraficoY(none, hundredths(721)), 0);
        EXPECT_TRUE(curves.current().empty());
        EXPECT_EQ(curves.shownCode(), 1);
        // The shown code still names slot 1, so its next request finds the empty curve; the
        // cycle sets the code to 0 so that it rebuilds.
        EXPECT_EQ(curves.PlotaGraficoY(1, hundredths(721)), 0);
        curves.setShownCode(kNoSlot);
        EXPECT_EQ(curves.PlotaGraficoY(1, hundredths(721)), 1);
        EXPECT_EQ(curves.rebuilds(), 2);
    }
}

// Records the view steps in order.
class RecordingView : public CurveView {
public:
    std::vector<std::string> steps;
    struct Mark {
        std::size_t index;
        Extended value, z;
    };
    std::vector<Mark> marks;

    void resetView() override { steps.push_back("reset"); }
    void showCurve(const std::string& title) override { steps.push_back("show " + title); }
    void revealView() override { steps.push_back("reveal"); }
    void markPoint(std::size_t index, Extended value, Extended z) override {
        steps.push_back("mark");
        marks.push_back({index, value, z});
    }
};

class ViewSteps : public testing::Test {
protected:
    ViewSteps() { curves.attach(&view); }
    std::vector<std::string> request(GroupCode code, Extended value) {
        view.steps.clear();
        (void)curves.PlotaGraficoY(code, value);
        return view.steps;
    }
    RecordingView view;
    CurveState curves;
};

using Steps = std::vector<std::string>;

TEST_F(ViewSteps, FollowEachRequest) {
    EXPECT_EQ(request(1, hundredths(558)), (Steps{"reset", "show PH", "reveal", "mark"}));
    EXPECT_EQ(request(1, hundredths(559)), (Steps{"reveal", "mark"}));
    EXPECT_EQ(request(1, 7.215L), (Steps{"reveal"}));  // no grid point: no mark, though a Z
    EXPECT_EQ(request(8, 1), (Steps{"reset", "show Resíduos totais  (mg/l)", "reveal", "mark"}));
    EXPECT_EQ(request(0, 5), (Steps{"reset"}));
    EXPECT_EQ(request(0, 5), (Steps{"reset"}));  // the shown code still names slot 8
    curves.setShownCode(kNoSlot);
    EXPECT_EQ(request(0, 5), (Steps{"reveal"}));  // shown code 0: the empty chart is revealed
    EXPECT_EQ(request(12, 5), (Steps{"reset"}));
}

TEST_F(ViewSteps, MarkTheGridPointWithTheRequestedValue) {
    const Extended value = hundredths(558);
    (void)curves.PlotaGraficoY(1, value);
    ASSERT_EQ(view.marks.size(), 1u);
    EXPECT_EQ(view.marks[0].index, 358u);
    EXPECT_EQ(curves.current().points[358].x, 5.58);
    EXPECT_EQ(view.marks[0].value, value);
    EXPECT_EQ(view.marks[0].z, static_cast<Extended>(0.41813953488372096));
}

TEST(NoView, SkipsTheViewSteps) {
    CurveState curves;
    EXPECT_EQ(curves.PlotaGraficoY(5, hundredths(9716)), 1);
    EXPECT_EQ(curves.PlotaGraficoY(0, 1), 0);
}

}  // namespace
}  // namespace vorn
