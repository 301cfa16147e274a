#include "curves.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

const QualityCurve& curveOf(ParameterKind kind) {
    return kQualityCurves.at(static_cast<std::size_t>(static_cast<int>(kind) - 1));
}

const QualityCurve* curveFor(GroupCode code) {
    if (code < 1 || code / 100 >= kStreamCount) return nullptr;
    const int kind = code % 100;
    if (kind < 1 || kind > kKindCount) return nullptr;
    return &kQualityCurves[static_cast<std::size_t>(kind - 1)];
}

namespace {

// The grid index of a breakpoint: x × 100 in extended, to the nearest integer, ties to even
// (14.29 × 100 lies just below 1429 and still gives 1429).
std::int64_t gridIndex(double x) { return roundToInt32(static_cast<Extended>(x) * 100); }

// The straight line from breakpoint j towards breakpoint j + 1, in extended.
struct Segment {
    Extended x, y, slope;
};

// With the catalogue's tables every grid point lies within a stretch that starts at a breakpoint
// met; other inputs may leave j before the first or at the last breakpoint, where the curve is
// held level at the nearest breakpoint's y.
Segment segmentFrom(const std::vector<CurvePoint>& bp, std::ptrdiff_t j) {
    const auto n = static_cast<std::ptrdiff_t>(bp.size());
    if (j < 0) return {bp.front().x, bp.front().y, 0};
    if (j + 1 >= n) {
        const CurvePoint& last = bp[static_cast<std::size_t>(std::min(j, n - 1))];
        return {last.x, last.y, 0};
    }
    const CurvePoint& a = bp[static_cast<std::size_t>(j)];
    const CurvePoint& b = bp[static_cast<std::size_t>(j + 1)];
    const Extended dx = static_cast<Extended>(b.x) - a.x;
    const Extended dy = static_cast<Extended>(b.y) - a.y;
    return {a.x, a.y, dy / dx};
}

}  // namespace

void PreencheChart(std::vector<CurvePoint> breakpoints, ResampledCurve& out) {
    out.points.clear();  // keeps the capacity: a rebuild of the largest curve allocates once
    out.i0 = 0;
    if (breakpoints.empty()) return;
    std::sort(breakpoints.begin(), breakpoints.end(),
              [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    const std::int64_t i0 = gridIndex(breakpoints.front().x);
    const std::int64_t i1 = gridIndex(breakpoints.back().x);
    out.i0 = static_cast<int>(i0);
    if (i1 < i0) return;
    out.points.reserve(static_cast<std::size_t>(i1 - i0 + 1));

    // One pass: the grid's x never decrease, so the breakpoints are walked alongside it.
    // `ahead` is the first breakpoint whose x is not below the grid point; `met` (j) counts the
    // grid points that hit a breakpoint, minus one, and picks the stretch to interpolate on.
    std::size_t ahead = 0;
    std::ptrdiff_t met = -1;
    Segment segment = segmentFrom(breakpoints, met);
    for (std::int64_t i = i0; i <= i1; ++i) {
        const Extended q = static_cast<Extended>(i) / 100;
        const double x = static_cast<double>(q);
        while (ahead < breakpoints.size() && breakpoints[ahead].x < x) ++ahead;
        Extended y;
        if (ahead < breakpoints.size() && breakpoints[ahead].x == x) {
            segment = segmentFrom(breakpoints, ++met);
            y = segment.y;
        } else {
            y = segment.y + segment.slope * (q - segment.x);  // with q, not the rounded x
        }
        out.points.push_back({x, static_cast<double>(y)});
    }
}

namespace {

// A found Z below this (the extended number nearest to 0.00001) or above 1 reads as 0.
constexpr Extended kLowestZ = 0.00001L;
constexpr Extended kNoZ = 0;

// A found Z as the lookup returns it.
Extended clamped(Extended z) { return z > 1 || z < kLowestZ ? 0 : z; }

// The value's decimal digits as written: the shortest text that reads back as it, for a double
// (what an editor and a table's cell hold: the typed text itself, up to 15 significant digits) and
// otherwise for the extended value. Kept without allocating: the batch looks up every cell.
struct WrittenDigits {
    bool negative = false;
    std::array<char, 40> digits{};  // without the point, the first one not 0 (unless the value is 0)
    int count = 0;
    int exponent = 0;  // the value is d.ddd × 10^exponent
};

WrittenDigits writtenDigits(Extended value) {
    std::array<char, 64> text{};
    const double asDouble = static_cast<double>(value);
    const auto written = asDouble == value
                             ? std::to_chars(text.data(), text.data() + text.size(), asDouble, std::chars_format::scientific)
                             : std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    const std::string_view all(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
    WrittenDigits w;
    std::size_t i = 0;
    if (all[i] == '-') {
        w.negative = true;
        ++i;
    }
    const std::size_t e = all.find('e');
    for (; i < e; ++i)
        if (all[i] != '.') w.digits[static_cast<std::size_t>(w.count++)] = all[i];
    const char* exponent = all.data() + e + 1;
    if (*exponent == '+') ++exponent;
    std::from_chars(exponent, all.data() + all.size(), w.exponent);
    return w;
}

// The value rounded on its written digits to a whole number of hundredths, half to even as ABNT
// NBR 5891 rounds: 7.555 gives 756, 7.545 gives 754, 7.5451 gives 755, -0.125 gives -12. The binary
// value would put 6.835, stored as 6.83499…, at 683. For |value| below 2^53 / 100.
std::int64_t writtenHundredths(Extended value) {
    const WrittenDigits w = writtenDigits(value);
    const int whole = w.exponent + 3;  // digits that make up value × 100 before its point
    const auto digit = [&w](int d) { return d < w.count ? w.digits[static_cast<std::size_t>(d)] - '0' : 0; };
    std::int64_t hundredths = 0;
    for (int d = 0; d < whole; ++d) hundredths = hundredths * 10 + digit(d);
    // Below a thousandth no half is reached: the first digit dropped is then a 0.
    const int first = whole >= 0 ? digit(whole) : 0;
    bool beyondHalf = false;
    for (int d = whole + 1; whole >= 0 && d < w.count; ++d) beyondHalf = beyondHalf || digit(d) != 0;
    if (first > 5 || (first == 5 && (beyondHalf || hundredths % 2 != 0))) ++hundredths;
    return w.negative ? -hundredths : hundredths;
}

// What the lookup returns for a value that no grid point holds (typed with more than two
// decimals, or outside the curve): the Z of the grid point that the value's written digits round
// to in hundredths, where the curve has that point, and 0 outside it. So 7.555 on the pH curve
// gives the Z of 7.56 rather than a quality of 0 for a stray third decimal.
Extended nearestGridZ(const ResampledCurve& curve, Extended value) {
    if (curve.empty()) return kNoZ;
    const Extended first = curve.points.front().x, last = curve.points.back().x;
    if (!(value >= first - 1 && value <= last + 1)) return kNoZ;  // also no rounding that could overflow
    const std::int64_t k = writtenHundredths(value) - curve.i0;
    if (k < 0 || k >= static_cast<std::int64_t>(curve.points.size())) return kNoZ;
    return clamped(curve.points[static_cast<std::size_t>(k)].y);
}

}  // namespace

std::optional<std::size_t> gridPointOf(const ResampledCurve& curve, Extended value) {
    if (curve.empty()) return std::nullopt;
    // Far outside the grid (also NaN and infinities) there is no match, and no conversion that
    // could overflow a double.
    const Extended first = curve.points.front().x, last = curve.points.back().x;
    if (!(value >= first - 1 && value <= last + 1)) return std::nullopt;
    const double x = static_cast<double>(value);
    // Any rounding finds the candidate, so truncating the shifted index serves; a value just below
    // the first grid point truncates to k = 0 and fails the comparison.
    const auto k = static_cast<std::int64_t>(static_cast<Extended>(x) * 100 - curve.i0 + 0.5L);
    if (k < 0 || k >= static_cast<std::int64_t>(curve.points.size())) return std::nullopt;
    const auto index = static_cast<std::size_t>(k);
    if (curve.points[index].x != x) return std::nullopt;
    return index;
}

Extended CurveState::PlotaGraficoY(GroupCode code, Extended value) {
    if (code != shownCode_) {
        current_.points.clear();
        if (view_) view_->resetView();
        if (code == kNoSlot) return kNoZ;
        const QualityCurve* curve = curveFor(code);
        if (!curve) return kNoZ;
        PreencheChart({curve->breakpoints.begin(), curve->breakpoints.end()}, current_);
        shownCode_ = code;
        ++rebuilds_;
        if (view_) view_->showCurve(curve->title);
    }
    if (view_) view_->revealView();

    const auto index = gridPointOf(current_, value);
    if (!index) return nearestGridZ(current_, value);  // no marker, the label keeps its text
    if (view_) view_->markPoint(*index, value, current_.points[*index].y);
    return gridPointZ(current_, *index);
}

Extended gridPointZ(const ResampledCurve& curve, std::size_t index) { return clamped(curve.points[index].y); }

}  // namespace vorn
