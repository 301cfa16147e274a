// The ten quality curves, their resampling onto a grid of hundredths, and the lookup of Z with
// its one-curve cache (PlotaGraficoY).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "numbers.h"
#include "slots.h"

namespace vorn {

struct CurvePoint {
    double x, y;
};

struct QualityCurve {
    const char* title;
    std::span<const CurvePoint> breakpoints;  // ascending x
};

// The catalogue, by kind code - 1.
extern const std::array<QualityCurve, kKindCount> kQualityCurves;

// The curve of a kind (1 to 10).
const QualityCurve& curveOf(ParameterKind kind);
// The curve that a group code selects, or nullptr.
const QualityCurve* curveFor(GroupCode code);

// The resampled curve: x = i/100 for i from i0 to i1.
struct ResampledCurve {
    int i0 = 0;
    std::vector<CurvePoint> points;
    bool empty() const { return points.empty(); }
};

// Resamples breakpoints (finite x, any order) onto the grid of hundredths (PreencheChart), replacing what
// `out` held. Between breakpoints y is the straight line through the breakpoints around the grid
// point; a grid point that is a breakpoint takes the y of the next breakpoint in order.
void PreencheChart(std::vector<CurvePoint> breakpoints, ResampledCurve& out);

// The index of the first grid point whose x equals the value rounded to a double, if any.
// The grid's x are double(i/100) with distinct |i| < 2^31, so they are strictly increasing and the
// only candidate is i = round(x × 100): that product is exact in extended (53 + 5 significant
// bits) and lies within |i| × 2^-52 of i when x is the grid point of i.
std::optional<std::size_t> gridPointOf(const ResampledCurve& curve, Extended value);

// The Z that the lookup gives for the grid point `index` of a resampled curve: its y, or 0 below
// 0.00001 or above 1.
Extended gridPointZ(const ResampledCurve& curve, std::size_t index);

// The view steps that a lookup has the chart carry out; no view, no steps.
class CurveView {
public:
    virtual ~CurveView() = default;
    virtual void resetView() = 0;                         // title lines removed, series emptied
    virtual void showCurve(const std::string& title) = 0;  // title set, Z axis maximum 1.1
    virtual void revealView() = 0;                        // chart and label visible, repainted
    // The point found: its index in the resampled curve, the value as requested, Z before the clamp.
    virtual void markPoint(std::size_t index, Extended value, Extended z) = 0;
};

inline constexpr GroupCode kNoCurveShown = 999;

class CurveState {
public:
    // Z for the value on the curve of the code, 0 or from 0.00001 to 1. A value that no grid point
    // holds marks no point and gives the Z of the grid point that its written digits round to in
    // hundredths (half to even) where the curve has that point; no curve, or a value outside it, gives 0.
    Extended PlotaGraficoY(GroupCode code, Extended value);

    GroupCode shownCode() const { return shownCode_; }
    void setShownCode(GroupCode code) { shownCode_ = code; }  // 999 by page switches, 0 by the cycle
    const ResampledCurve& current() const { return current_; }
    void attach(CurveView* view) { view_ = view; }
    // Rebuilds so far (tests watch the cache with it).
    long rebuilds() const { return rebuilds_; }

private:
    ResampledCurve current_;
    GroupCode shownCode_ = kNoCurveShown;
    CurveView* view_ = nullptr;
    long rebuilds_ = 0;
};

}  // namespace vorn
