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

// Values that lie on no grid point; the lookup then gives 0.
TEST(NoZ, OffTheGridOrOutsideTheCurve) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    constexpr Extended inf = std::numeric_limits<Extended>::infinity();
    constexpr Extended huge = std::numeric_limits<Extended>::max();
    const Extended values[] = {hundredths(199), hundredths(1201), 7.215L, 7.2149L, 0, -1, 14,
                               hundredths(200) - 1e-9L, nan, inf, -inf, huge, -huge, 1e300L};
    CurveState curves;
    for (Extended v : values) EXPECT_EQ(curves.PlotaGraficoY(1, v), 0) << v;
    EXPECT_EQ(curves.rebuilds(), 1);
}

// The lookup by index agrees with a first-match scan of the grid, on and between grid points.
TEST(NoZ, LookupAgreesWithAScanOfTheGrid) {
    CurveState curves;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        curves.setShownCode(kNoCurveShown);
        (void)curves.PlotaGraficoY(kind, 0);
        const auto& points = curves.current().points;
        const std::size_t stride = points.size() / 100 + 1;
        for (std::size_t k = 0; k < points.size(); k += stride) {
            const double x = points[k].x;
            for (Extended v : {static_cast<Extended>(x), static_cast<Extended>(std::nextafter(x, 1e9)),
                               static_cast<Extended>(x) + 0.005L, static_cast<Extended>(x) - 1e-17L}) {
                const double d = static_cast<double>(v);
                std::size_t found = points.size();
                for (std::size_t s = 0; s < points.size(); ++s)
                    if (points[s].x == d) {
                        found = s;
                        break;
                    }
                const Extended expected = found == points.size() ? 0 : static_cast<Extended>(points[found].y);
                ASSERT_EQ(curves.PlotaGraficoY(kind, v), expected) << "kind " << kind << " at " << v;
            }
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
    EXPECT_EQ(request(1, 7.215L), (Steps{"reveal"}));  // no grid point: no mark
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
