// The chart: its axis mapping, the reduced curve it draws, the marker, and the click that sets
// the slot's editor.
#include <QLineEdit>
#include <QSlider>
#include <cmath>
#include <random>

#include "chart_axes.h"
#include "chart_view.h"
#include "text.h"
#include "value_editor_widget.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

// Qt rows grow downwards, so y 0 belongs at the bottom of the plot and 1.1 at its top.
TEST(ChartAxes, ColumnsAndValuesMapBothWays) {
    struct Case {
        QRect plot;
        AxisRange x;
    };
    // QRect::right() is left + width - 1, so the second plot, 101 wide, spans columns 0 to 100 and
    // maps x 0 to 100 one to one. The third range starts below zero.
    const Case cases[] = {
        {QRect(30, 20, 280, 250), {2, 12}},
        {QRect(0, 0, 101, 50), {0, 100}},
        {QRect(41, 10, 270, 200), {-5, 25}},
        {QRect(41, 10, 270, 200), {0, 500}},
    };
    for (const auto& c : cases) {
        const ChartAxes axes(c.plot, c.x, {0, 1.1});
        EXPECT_DOUBLE_EQ(axes.columnOf(c.x.min), c.plot.left());
        EXPECT_DOUBLE_EQ(axes.columnOf(c.x.max), c.plot.right());
        EXPECT_DOUBLE_EQ(axes.rowOf(0), c.plot.bottom());
        EXPECT_DOUBLE_EQ(axes.rowOf(1.1), c.plot.top());
        // The columns start five outside the plot, so the mapping must go on in a straight line
        // beyond its edges instead of clamping. The click right of the curve, tested below, relies
        // on that.
        for (int column = c.plot.left() - 5; column <= c.plot.right() + 5; column += 7)
            EXPECT_NEAR(axes.columnOf(axes.valueAt(column)), column, 1e-9);
    }
}

TEST(ChartAxes, RangesFollowTheDataButTheTopOfZ) {
    // The least y sits in the middle point, so the range has to come from a scan of the points,
    // not from the two ends.
    const std::vector<vorn::CurvePoint> points{{2, 0.3}, {3, 0.05}, {4, 0.9}};
    const auto [x, y] = rangesOf(points, 1.1);
    EXPECT_EQ(x.min, 2);
    EXPECT_EQ(x.max, 4);
    EXPECT_EQ(y.min, 0.05);
    // A maximum above zero replaces the data's top of 0.9, while the bottom stays the data's.
    EXPECT_EQ(y.max, 1.1);
    EXPECT_EQ(rangesOf(points, 0).second.max, 0.9);  // no maximum set: the data's
}

TEST(ChartAxes, TicksAreRoundStepsThatFit) {
    struct Case {
        AxisRange range;
        // The gap is the fewest pixels allowed between two ticks.
        int pixels, gap;
        double minimumStep;
        double step, first;
        int count;
    };
    // The step is the smallest round one that keeps the gap. Over -5 to 14.29 in 280 pixels, a
    // step of 2 takes about 29.03 pixels: enough for a gap of 28, with ticks from -4 to 14, but
    // not for 30, where the step becomes 5. The first tick is the first multiple of the step
    // inside the range, so 0.5 to 400 starts at 100.
    const Case cases[] = {
        {{0, 1.1}, 250, 16, 0, 0.1, 0, 12},
        {{0, 1.1}, 100, 16, 0, 0.2, 0, 6},
        {{2, 12}, 280, 24, 1, 1, 2, 11},
        {{-5, 14.29}, 280, 28, 1, 2, -4, 10},
        {{-5, 14.29}, 280, 30, 1, 5, -5, 4},
        {{0, 500}, 280, 30, 1, 100, 0, 6},
        {{0.5, 400}, 280, 40, 1, 100, 100, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range.max);
        const AxisTicks ticks = ticksFor(c.range, c.pixels, c.gap, c.minimumStep);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        // An absolute tolerance, since the first tick is often 0, where a comparison in units of
        // the last place forgives almost nothing.
        EXPECT_NEAR(ticks.first, c.first, 1e-12);
        EXPECT_EQ(ticks.count, c.count);
    }
}

TEST(ReducedPolyline, KeepsEveryColumnsExtremesWithAFewPointsEach) {
    // 50,001 points, as the residues curve has, with noise so that every column has a spread.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.05, 0.05);
    std::vector<vorn::CurvePoint> points;
    for (int i = 0; i <= 50000; ++i) points.push_back({i / 100.0, 0.5 + 0.4 * std::sin(i / 3000.0) + noise(random)});
    const ChartAxes axes(QRect(40, 20, 270, 250), {0, 500}, {0, 1.1});

    const std::vector<QPointF> line = reducedPolyline(points, axes);
    // At most four points for each pixel column, with one column to spare over the plot's 270.
    EXPECT_LE(line.size(), 4u * 271u);
    std::map<long, std::pair<double, double>> full, reduced;
    // Widens the span of y recorded for the pixel column the point falls in; a column's first
    // point starts the span as both its least and its greatest.
    auto widen = [](auto& spans, const QPointF& p) {
        const long column = static_cast<long>(std::floor(p.x()));
        auto [it, fresh] = spans.try_emplace(column, p.y(), p.y());
        it->second.first = std::min(it->second.first, p.y());
        it->second.second = std::max(it->second.second, p.y());
    };
    for (const auto& p : points) widen(full, QPointF(axes.columnOf(p.x), axes.rowOf(p.y)));
    for (const auto& p : line) widen(reduced, p);
    // Exact equality: the reduced line must touch the same columns and keep the very same
    // extremes, so its points have to be unrounded mapped points of the curve.
    EXPECT_EQ(full, reduced);
    // The line starts and ends where the curve does.
    EXPECT_EQ(line.front(), QPointF(axes.columnOf(0), axes.rowOf(points.front().y)));
    EXPECT_EQ(line.back(), QPointF(axes.columnOf(500), axes.rowOf(points.back().y)));
}

class ChartOnPage : public WindowTest {
protected:
    // Shows the entry page and the curve of the free variable (slot 10), marked at 0.01.
    void SetUp() override {
        WindowTest::SetUp();
        openPage("lblMnuEntrada");
        QTest::keyClick(&widget<QSlider>("trkQ_V_Q"), Qt::Key_Right);
        // A fatal failure in SetUp skips the test's body, so no test reads the axes of a chart
        // that is not shown.
        ASSERT_TRUE(window().chart().isVisible());
        ASSERT_EQ(form().curves().shownCode(), 10);
    }
    ChartView& chart() { return window().chart(); }
    QString editorText(const char* name) { return widget<ValueEditorWidget>(name).lineEdit()->text(); }
};

TEST_F(ChartOnPage, ClickWithAnyButtonSetsTheSlotsEditor) {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    // The target moves by 20 for each button, so a button that did nothing would leave the
    // previous text in the editor and fail.
    double target = 12.345;
    for (const auto button : buttons) {
        SCOPED_TRACE(button);
        const ChartAxes axes = chart().axes();
        // The target seldom falls on a whole column, so the value expected is the one read back
        // from the column clicked.
        const int column = static_cast<int>(std::lround(axes.columnOf(target)));
        const double value = axes.valueAt(column);
        QTest::mouseClick(&chart(), button, Qt::NoModifier, QPoint(column, axes.plot().center().y()));
        // The click's value is cut to hundredths, not rounded: 12.348 would give 12.34.
        const std::string expected = vorn::format2(std::trunc(static_cast<vorn::Extended>(value) * 100) / 100, '.');
        EXPECT_EQ(editorText("rmFloatSpinEdit11").toStdString(), expected);
        // The slider counts hundredths, so 12.34 is position 1234; lround absorbs the error of the
        // multiplication.
        EXPECT_EQ(form().slot(10).slider.position(), std::lround(std::stod(expected) * 100));
        target += 20;
    }
}

TEST_F(ChartOnPage, ClickRightOfTheCurveIsClampedByTheEditor) {
    const ChartAxes axes = chart().axes();
    QTest::mouseClick(&chart(), Qt::LeftButton, Qt::NoModifier, QPoint(chart().width() - 2, 100));
    // Shows that the column clicked does stand for more than 100, so the 100.00 below comes from
    // clamping.
    EXPECT_GT(axes.valueAt(chart().width() - 2), 100);
    EXPECT_EQ(editorText("rmFloatSpinEdit11"), "100.00");
}

TEST_F(ChartOnPage, MarkerIsABlueCircleWithGreenGuides) {
    QLineEdit& edit = *widget<ValueEditorWidget>("rmFloatSpinEdit11").lineEdit();
    edit.setFocus();
    // With the old text selected, the typed digits replace it instead of joining it.
    edit.selectAll();
    QTest::keyClicks(&edit, "50");
    ASSERT_TRUE(form().tc().marker().has_value());
    const ChartAxes axes = chart().axes();
    // The marker is an index into the series, so the expected pixel comes from the curve's own
    // point.
    const auto& point = form().tc().series().points[form().tc().marker()->index];
    const int px = static_cast<int>(std::lround(axes.columnOf(point.x)));
    const int py = static_cast<int>(std::lround(axes.rowOf(point.y)));
    const QImage image = chart().grab().toImage();
    // Looks for the exact colour, so a blended edge pixel does not count. QRect's right and bottom
    // are inclusive, hence the <=.
    auto anyPixel = [&](QRect area, QColor colour) {
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(anyPixel(QRect(px - 3, py - 3, 7, 7), QColor(0, 0, 255)));
    // The guides are sought only outside the 7 by 7 square of the circle: this one starts at py +
    // 4, and the horizontal one ends at px - 4.
    EXPECT_TRUE(anyPixel(QRect(px, py + 4, 1, axes.plot().bottom() - py - 5), QColor(0, 128, 0)));
    EXPECT_TRUE(anyPixel(QRect(axes.plot().left() + 2, py, px - axes.plot().left() - 5, 1), QColor(0, 128, 0)));
}

TEST_F(ChartOnPage, MarkerMovesOverTheCachedCurveUntilTheCurveChanges) {
    // repaint() paints at once, so the counts read next already include a drawing of the present
    // curve.
    chart().repaint();
    const long drawings = chart().curveDrawings();
    const long paints = chart().paints();
    QTest::keyClick(&widget<QSlider>("trkQ_V_Q"), Qt::Key_Right);
    chart().repaint();
    // Without proof that a paint took place, an unchanged count of drawings would mean nothing.
    EXPECT_GT(chart().paints(), paints);
    EXPECT_EQ(chart().curveDrawings(), drawings);

    // Another slot's curve is drawn afresh.
    QTest::mouseClick(&widget<QWidget>("chkQ_QH_E"), Qt::LeftButton);
    ASSERT_EQ(form().curves().shownCode(), 1);
    chart().repaint();
    EXPECT_EQ(chart().curveDrawings(), drawings + 1);
}

}  // namespace

}  // namespace vorn::ui::testing
