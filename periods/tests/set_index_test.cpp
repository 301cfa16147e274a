// The period-set index as a pure calculation: the worked examples, the dispersion edge cases and
// the faults that real inputs can raise.
#include "set_index.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "processor_tolerance.h"
#include "text.h"
#include "worked_example.h"

namespace vorn {
namespace {

std::vector<std::string> expectedLines(const std::vector<std::string>& figures) {
    const char* labels[] = {"Vem: ", "Qsm: ", "Vsm: ", "DRq: ", "DRv: ", "Rq: ",  "Rv: ",  "R: ",
                            "CAAs: ", "CAAe: ", "Qsp: ", "Qep: ", "CAD: ", "CAIe: ", "CAIs: ", "VORNt: "};
    std::vector<std::string> lines{"Cálculo do VORN de do conjunto de períodos:"};
    for (std::size_t i = 0; i < figures.size(); ++i) lines.push_back(labels[i] + figures[i]);
    return lines;
}

TEST(SetIndex, TwoPeriodsGiveEveryFigureOfTheWorkedExample) {
    const std::vector<PeriodValues> periods{kFirst, kSecond};
    const SetIndex index = calculateSetIndex(periods, kSettings);

    EXPECT_EQ(index.DmaxS, 12);
    EXPECT_EQ(index.Ds, 4);
    EXPECT_EQ(index.DmaxE, 15);
    EXPECT_EQ(index.De, 5);
    EXPECT_EQ(index.Vem, 15);
    EXPECT_EQ(index.Vsm, 12);
    EXPECT_EQ(setIndexLines(index, '.'),
              expectedLines({"15.000", "0.433", "12.000", "0.105", "0.333", "0.895", "0.667", "0.772", "0.228",
                             "0.333", "0.433", "0.733", "0.327", "0.401", "0.458", "0.366"}));
    // The values as extended arithmetic gives them, printed with %.21Lg: those made of sums,
    // quotients and square roots exactly, those through a logarithm or a power (CAIe, U and what
    // they reach) within the processors' tolerance.
    const std::pair<Extended SetIndex::*, Extended> exact[] = {
        {&SetIndex::Qsm, 0.43333333333333333331L},  {&SetIndex::DRq, 0.105409255338945977745L},
        {&SetIndex::DRv, 0.333333333333333333342L}, {&SetIndex::Rq, 0.894590744661054022282L},
        {&SetIndex::Rv, 0.666666666666666666631L},  {&SetIndex::R, 0.772265388175616747162L},
        {&SetIndex::CAAs, 0.227734611824383252838L}, {&SetIndex::CAAe, 0.333333333333333333342L},
        {&SetIndex::Qsp, 0.433333333333333333337L}, {&SetIndex::Qep, 0.733333333333333333348L},
        {&SetIndex::CAD, 0.327272727272727272742L}};
    for (const auto& [field, value] : exact) EXPECT_EQ(index.*field, value) << "expected " << value;
    const std::pair<Extended SetIndex::*, Extended> transcendental[] = {
        {&SetIndex::CAIe, 0.401315260246448299444L}, {&SetIndex::CAIs, 0.458310813699713413025L},
        {&SetIndex::VORNt, 0.366442549232145503514L}, {&SetIndex::U, 0.37067435638957661623L},
        {&SetIndex::P, 0.408612673893109438187L}};
    for (const auto& [field, value] : transcendental) EXPECT_PRED2(withinProcessorTolerance, value, index.*field);
}

// The worked example has Vf = Vd: with distinct settings, Vf must reach CAIe alone and Vd the
// flow ratio U alone, and Qd CAIs.
TEST(SetIndex, EachSettingReachesItsOwnTerm) {
    const std::vector<PeriodValues> periods{kFirst, kSecond};
    const SetIndex index = calculateSetIndex(periods, {.Vf = 1500, .Vd = 700, .Qd = 0.95L, .Qs = 0.5L});
    EXPECT_PRED2(withinProcessorTolerance, 0.379085537699051249131L, index.CAIe);
    EXPECT_PRED2(withinProcessorTolerance, 0.390517498735050098003L, index.U);
    EXPECT_PRED2(withinProcessorTolerance, 0.460854326049306582403L, index.CAIs);
    EXPECT_PRED2(withinProcessorTolerance, 0.371052949497038988603L, index.VORNt);
}

TEST(SetIndex, OnePeriodHasNoDispersionAndAbsorbsTheZeroOverZero) {
    const std::vector<PeriodValues> periods{kFirst};
    const SetIndex index = calculateSetIndex(periods, kSettings);

    EXPECT_EQ(index.DRq, 0);
    EXPECT_EQ(index.DRv, 0);
    EXPECT_EQ(index.Rq, 1);
    EXPECT_EQ(index.Rv, 1);
    EXPECT_EQ(index.R, 1);
    EXPECT_EQ(index.CAAs, 0);
    EXPECT_EQ(index.CAAe, 0);
    EXPECT_EQ(format3(index.CAD, '.'), "0.300");
    EXPECT_EQ(format3(index.CAIe, '.'), "0.347");
    EXPECT_EQ(format3(index.CAIs, '.'), "0.399");
    EXPECT_EQ(format3(index.VORNt, '.'), "0.530");
    EXPECT_PRED2(withinProcessorTolerance, 0.398568908456861183338L, index.CAIs);
    EXPECT_PRED2(withinProcessorTolerance, 0.529738090146529984228L, index.VORNt);
    // With one period the set index is the instantaneous formula of that period.
    const Extended CAD = (kFirst.Vs / kFirst.Ve) * (1 - kFirst.Qs / kFirst.Qe);
    EXPECT_EQ(index.CAD, CAD);
    EXPECT_EQ(index.P, std::sqrt(1 - index.CAIe) * std::sqrt(1 - index.CAIs));
}

TEST(SetIndex, EqualExitFlowsOrQualitiesHaveNoDispersion) {
    const std::vector<PeriodValues> equalFlows{{10, 0.8L, 8, 0.5L}, {20, 0.7L, 8, 0.4L}};
    const SetIndex flows = calculateSetIndex(equalFlows, kSettings);
    EXPECT_EQ(flows.Ds, 0);
    EXPECT_EQ(flows.DRv, 0);
    EXPECT_EQ(flows.Rv, 1);
    EXPECT_GT(flows.DRq, 0);

    const std::vector<PeriodValues> equalQualities{{10, 0.8L, 8, 0.5L}, {20, 0.7L, 16, 0.5L}};
    const SetIndex qualities = calculateSetIndex(equalQualities, kSettings);
    EXPECT_EQ(qualities.DRq, 0);
    EXPECT_EQ(qualities.Rq, 1);
    EXPECT_GT(qualities.DRv, 0);
}

TEST(SetIndex, ExitQualityOfTheMomentAboveQdListsCAIsAsZero) {
    const std::vector<PeriodValues> periods{kFirst, kSecond};
    SetIndexSettings settings = kSettings;
    settings.Qd = 0.8L;
    settings.Qs = 0.9L;
    const SetIndex index = calculateSetIndex(periods, settings);
    EXPECT_EQ(index.CAIs, 0);
    EXPECT_EQ(setIndexLines(index, '.')[15], "CAIs: 0.000");
}

// Only an exit quality above Qd switches CAIs off: equal to it, CAIs stays.
TEST(SetIndex, ExitQualityOfTheMomentEqualToQdKeepsCAIs) {
    const std::vector<PeriodValues> periods{kFirst, kSecond};
    const SetIndex index = calculateSetIndex(periods, {.Vf = 1000, .Vd = 1000, .Qd = 0.8L, .Qs = 0.8L});
    EXPECT_PRED2(withinProcessorTolerance, 0.412180073930342508225L, index.CAIs);
    EXPECT_PRED2(withinProcessorTolerance, 0.378389438471506440813L, index.VORNt);
}

TEST(SetIndex, LinesUseTheGivenSeparator) {
    const std::vector<PeriodValues> periods{kFirst, kSecond};
    const auto lines = setIndexLines(calculateSetIndex(periods, kSettings), ',');
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], "Vem: 15,000");
    EXPECT_EQ(lines[16], "VORNt: 0,366");
}

TEST(SetIndex, TitleCountsThePeriodsAndShowsVORNt) {
    EXPECT_EQ(periodsTitle(2, 0.3664L, '.'), "Períodos: 2. VORNt: 0.366.");
    EXPECT_EQ(periodsTitle(0, 0, ','), "Períodos: 0. VORNt: 0,000.");
    EXPECT_EQ(periodsTitle(10, -0.25L, '.'), "Períodos: 10. VORNt: -0.250.");
}

// Ten equal periods of perfect quality: the ten terms of Qsp sum to a hair above Qd = 1, a rounding
// residue under the square root of CAIs and in the last power that counts as 0, as for nine.
TEST(SetIndex, TenEqualPerfectPeriodsGiveOne) {
    for (const std::size_t count : {9u, 10u}) {
        const std::vector<PeriodValues> periods(count, PeriodValues{10, 1, 10, 1});
        const SetIndex index = calculateSetIndex(periods, {.Vf = 1000, .Vd = 1000, .Qd = 1, .Qs = 1});
        EXPECT_EQ(index.CAIs, 0) << count;
        EXPECT_EQ(format3(index.VORNt, '.'), "1.000") << count;
        if (count == 10) {
            EXPECT_GT(index.Qsp, 1);  // the residue the rule is for
        }
    }
}

struct FaultCase {
    const char* condition;
    std::vector<PeriodValues> periods;
    SetIndexSettings settings;
    const char* message;
    const char* explanation;  // with a comma for the decimals
};

class SetIndexFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SetIndexFault, EndsTheCalculationWithItsMessage) {
    const FaultCase& c = GetParam();
    try {
        calculateSetIndex(c.periods, c.settings);
        FAIL() << c.condition << ": no fault";
    } catch (const vorn::SetIndexFault& fault) {
        EXPECT_STREQ(fault.what(), c.message) << c.condition;
        EXPECT_EQ(fault.explanation(','), c.explanation) << c.condition;
    }
}

SetIndexSettings with(Extended Vf, Extended Qd, Extended Qs) { return {.Vf = Vf, .Vd = 1000, .Qd = Qd, .Qs = Qs}; }

INSTANTIATE_TEST_SUITE_P(
    RealInputs, SetIndexFault,
    testing::Values(
        // Exit qualities far apart with very unequal exit flows: Rq < 0 under the square root.
        FaultCase{"DRq > 1", {{1, 1, 1, 0.1L}, {100, 1, 100, 0.9L}}, kSettings, kInvalidOperation,
                  "A dispersão das qualidades de saída dos períodos, DRq = 1,120, passa de 1: R não pode ser calculado."},
        FaultCase{"Qd = 0", {kFirst, kSecond}, with(1000, 0, 0.5L), kDivisionByZero,
                  "Qd é 0: CAIs não pode ser calculado."},
        FaultCase{"Qd = 0 and Qsp = 0", {{10, 0.8L, 8, 0}, {20, 0.7L, 16, 0}}, with(1000, 0, 0), kInvalidOperation,
                  "Qd é 0: CAIs não pode ser calculado."},
        FaultCase{"Qsp > Qd", {kFirst, kSecond}, with(1000, 0.4L, 0.3L), kInvalidOperation,
                  "A qualidade média de saída dos períodos, 0,433, passa de Qd, 0,400: CAIs não pode ser calculado."},
        // The state's exit quality above Qd does not prevent the square root's fault.
        FaultCase{"Qsp > Qd with Qs > Qd", {kFirst, kSecond}, with(1000, 0.4L, 0.5L), kInvalidOperation,
                  "A qualidade média de saída dos períodos, 0,433, passa de Qd, 0,400: CAIs não pode ser calculado."},
        FaultCase{"Vem > Vf", {kFirst, kSecond}, with(10, 1, 0.5L), kInvalidOperation,
                  "A vazão média de entrada dos períodos, 15,000, passa de Vf, 10,000: CAIe passa de 1 e P não pode ser calculado."},
        FaultCase{"Qsp > Qep", {{10, 0.5L, 8, 0.6L}}, kSettings, kInvalidOperation,
                  "A qualidade média de saída dos períodos, 0,600, passa da de entrada, 0,500: CAD é negativo e VORNt não pode ser calculado."},
        FaultCase{"every Qe is 0", {{10, 0, 8, 0}, {20, 0, 16, 0}}, kSettings, kInvalidOperation,
                  "A qualidade média de entrada dos períodos é 0,000: CAD não pode ser calculado."}),
    [](const testing::TestParamInfo<FaultCase>& param) {
        std::string name;
        for (const char* c = param.param.condition; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace
}  // namespace vorn
