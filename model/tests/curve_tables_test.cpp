// The catalogue of quality curves and the choice of curve by group code.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include "curves.h"

namespace vorn {
namespace {

struct CatalogueEntry {
    int kind;
    const char* title;
    std::size_t breakpoints;
    int i0, i1;
    CurvePoint first, last;
};

// clang-format off
const CatalogueEntry kCatalogue[] = {
    {1,  "PH",                                       33, 200,  1200,  {2.00, 0.00},  {12.00, 0.00}},
    {2,  "Coliformes Fecais",                        25, 0,    600,   {0.00, 1.00},  {6.00, 0.00}},
    {3,  "Demanda bioquímica de Oxigênio",           20, 0,    3000,  {0.00, 1.00},  {30.00, 0.00}},
    {4,  "Afastamento da Temperatura de Equilíbrio", 29, -500, 1429,  {-5.00, 0.51}, {14.29, 0.00}},
    {5,  "Oxigênio dissolvido (% saturação)",        28, 0,    15100, {0.00, 0.00},  {151.00, 0.60}},
    {6,  "Turbidez (U.F.T)",                         25, 0,    10000, {0.00, 1.00},  {100.00, 0.00}},
    {7,  "Fósforo Total (mg/l)",                     25, 0,    1000,  {0.00, 1.00},  {10.00, 0.00}},
    {8,  "Resíduos totais  (mg/l)",                  27, 0,    50000, {0.00, 0.89},  {500.00, 0.00}},
    {9,  "Nitrogênio Total (mg/l)",                  24, 0,    10000, {0.00, 1.00},  {100.00, 0.00}},
    {10, "Variável Qualquer",                        2,  0,    10000, {0.00, 1.00},  {100.00, 0.00}},
};
// clang-format on

TEST(Catalogue, HoldsEachKindsTitleAndBreakpoints) {
    for (const auto& e : kCatalogue) {
        SCOPED_TRACE(e.kind);
        const QualityCurve& curve = curveOf(static_cast<ParameterKind>(e.kind));
        EXPECT_EQ(std::string(curve.title), e.title);
        ASSERT_EQ(curve.breakpoints.size(), e.breakpoints);
        EXPECT_EQ(curve.breakpoints.front().x, e.first.x);
        EXPECT_EQ(curve.breakpoints.front().y, e.first.y);
        EXPECT_EQ(curve.breakpoints.back().x, e.last.x);
        EXPECT_EQ(curve.breakpoints.back().y, e.last.y);
    }
}

TEST(Catalogue, BreakpointsAscendInWholeHundredthsWithinZeroToOne) {
    for (const QualityCurve& curve : kQualityCurves) {
        SCOPED_TRACE(curve.title);
        for (std::size_t b = 0; b < curve.breakpoints.size(); ++b) {
            const CurvePoint& p = curve.breakpoints[b];
            if (b > 0) {
                EXPECT_LT(curve.breakpoints[b - 1].x, p.x);
            }
            // The grid point of each breakpoint, i/100 in extended rounded to a double, is its x.
            const auto i = static_cast<long>(std::nearbyint(static_cast<Extended>(p.x) * 100));
            EXPECT_EQ(static_cast<double>(static_cast<Extended>(i) / 100), p.x);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 1);
        }
    }
}

TEST(Catalogue, ResamplesEachKindOntoItsGrid) {
    for (const auto& e : kCatalogue) {
        SCOPED_TRACE(e.kind);
        const QualityCurve& curve = curveOf(static_cast<ParameterKind>(e.kind));
        ResampledCurve resampled;
        PreencheChart({curve.breakpoints.begin(), curve.breakpoints.end()}, resampled);
        EXPECT_EQ(resampled.i0, e.i0);
        ASSERT_EQ(resampled.points.size(), static_cast<std::size_t>(e.i1 - e.i0 + 1));
        EXPECT_EQ(resampled.points.front().x, e.first.x);
        EXPECT_EQ(resampled.points.back().x, e.last.x);
        EXPECT_EQ(resampled.points.back().y, e.last.y);
    }
}

// FNV-1a over the bits of every resampled point's x and y, in order.
std::uint64_t digestOf(const ResampledCurve& curve) {
    std::uint64_t hash = 14695981039346656037u;
    for (const CurvePoint& p : curve.points)
        for (const double d : {p.x, p.y}) {
            const auto bits = std::bit_cast<std::uint64_t>(d);
            for (int byte = 0; byte < 8; ++byte) {
                hash ^= (bits >> (8 * byte)) & 0xFF;
                hash *= 1099511628211u;
            }
        }
    return hash;
}

// Every point of every resampled curve, so that a change of any breakpoint shows, not only of the
// end points above. After a deliberate change of a curve, run this test: its failure prints the
// new table, to be pasted here once the changed curves have been checked point by point (the
// scenario command `print tc.curve` lists one).
TEST(Catalogue, EveryResampledPointIsAsItWas) {
    constexpr std::uint64_t kDigests[kKindCount] = {
        0xD98DF633534CE46Cu, 0x13D1AC239406C31Du, 0x369954136F0F6E72u,
        0x308A2CA7076A452Cu, 0xCA8E8A172507C079u, 0x69A42D27E54EBB95u,
        0x62443E9DC5F11EF3u, 0x9CAC63959530F4FEu, 0x63D17154EFC0C1D6u,
        0x0B2F37E8B6C957ABu,
    };
    std::ostringstream table;
    bool same = true;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        const QualityCurve& curve = curveOf(static_cast<ParameterKind>(kind));
        ResampledCurve resampled;
        PreencheChart({curve.breakpoints.begin(), curve.breakpoints.end()}, resampled);
        const std::uint64_t digest = digestOf(resampled);
        same = same && digest == kDigests[kind - 1];
        table << "0x" << std::hex << std::uppercase << std::setw(16) << std::setfill('0') << digest << "u,"
              << (kind % 3 == 0 ? "\n" : " ");
    }
    EXPECT_TRUE(same) << "the resampled curves changed; their digests now are:\n" << table.str();
}

TEST(CurveFor, SelectsTheKindOnEveryStream) {
    for (int kind = 1; kind <= kKindCount; ++kind)
        for (int stream = 0; stream < kStreamCount; ++stream)
            EXPECT_EQ(curveFor(kind + 100 * stream), &curveOf(static_cast<ParameterKind>(kind))) << kind + 100 * stream;
}

TEST(CurveFor, NamesNoCurveForOtherCodes) {
    for (GroupCode code : {0, -1, -101, 11, 99, 100, 111, 200, 211, 300, 301, 999, 2147483647, -2147483647 - 1})
        EXPECT_EQ(curveFor(code), nullptr) << code;
}

}  // namespace
}  // namespace vorn
