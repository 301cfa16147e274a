// The instantaneous index: the worked examples, the checks and the guarded steps.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "processor_tolerance.h"
#include "text.h"
#include "vorn_index.h"

namespace vorn {
namespace {

// The worked example: Vf = 1000, Ve = 10, Qe = 0.8, Vs = 10, Qs = 0.5, Vr = 5, Qr = 0.9, Vd = 1000, Qd = 1.
IndexInputs example(bool reuse) {
    return IndexInputs{{.Vf = 1000, .Ve = 10, .Qe = 0.8L, .Vs = 10, .Qs = 0.5L, .Vr = 5, .Qr = 0.9L, .Vd = 1000, .Qd = 1},
                       reuse};
}

IndexResult success(const IndexInputs& in) {
    const auto result = calculateIndex(in);
    if (const auto* failure = std::get_if<IndexFailure>(&result)) {
        ADD_FAILURE() << "failed: '" << failure->error << "'";
        return {};
    }
    return std::get<IndexResult>(result);
}

std::vector<std::string> shown(const IndexResult& r) {
    return {format3(r.CAD, '.'), format3(r.CAIe, '.'), format3(r.CAIs, '.'), format3(r.VORNi, '.')};
}

using Lines = std::vector<std::string>;

// The values as extended arithmetic gives them, printed with %.21Lg: a change of the order of
// operations shows here before it reaches the three shown decimals. CAD is made of quotients alone
// and exact; CAIe, CAIs and VORNi pass through logarithms and powers, within the processors' tolerance.
void expectExactly(const IndexResult& r, Extended CAD, Extended CAIe, Extended CAIs, Extended VORNi) {
    EXPECT_EQ(r.CAD, CAD);
    EXPECT_PRED2(withinProcessorTolerance, CAIe, r.CAIe);
    EXPECT_PRED2(withinProcessorTolerance, CAIs, r.CAIs);
    EXPECT_PRED2(withinProcessorTolerance, VORNi, r.VORNi);
}

TEST(WorkedExample, WithoutReuse) {
    const IndexInputs in = example(false);
    const IndexResult r = success(in);
    EXPECT_EQ(shown(r), (Lines{"0.375", "0.347", "0.416", "0.454"}));
    expectExactly(r, 0.375L, 0.347080675084554708405L, 0.416312134603080023993L, 0.454198052562834916109L);
    EXPECT_EQ(indexLines(in, r, '.'),
              (Lines{"Cálculo do VORN:", "Qualidade na Entrada: 0.800", "Vazão na Entrada: 10.000",
                     "Qualidade na Saída: 0.500", "Vazão na Saída: 10.000", "CAD:  0.375", "CAIe: 0.347",
                     "CAIs: 0.416", "VORN: 0.454"}));
}

TEST(WorkedExample, WithReuse) {
    const IndexInputs in = example(true);
    const IndexResult r = success(in);
    EXPECT_EQ(shown(r), (Lines{"0.267", "0.347", "0.416", "0.558"}));
    expectExactly(r, 0.266666666666666666652L, 0.347080675084554708405L, 0.416312134603080023993L,
                  0.557787448376425090311L);
    EXPECT_EQ(indexLines(in, r, ','),
              (Lines{"Cálculo do VORN:", "Qualidade na Entrada: 0,800", "Vazão na Entrada: 10,000",
                     "Qualidade na Saída: 0,500", "Vazão na Saída: 10,000", "Qualidade da Água para Reuso: 0,900",
                     "Vazão da Água para Reuso: 5,000", "CAD:  0,267", "CAIe: 0,347", "CAIs: 0,416",
                     "VORN: 0,558"}));
}

// The worked example has Vf = Vd and Ve = Vs; with every input distinct, each one must reach its
// own term: Vf the entry share CAIe, Vd and Qd the exit share CAIs, Ve and Vs the load CAD.
TEST(Index, EveryInputReachesItsOwnTerm) {
    IndexInputs in = example(false);
    in.Vf = 1500;
    in.Vd = 700;
    in.Qd = 0.95L;
    in.Ve = 12;
    in.Vs = 9;
    const IndexResult r = success(in);
    EXPECT_EQ(shown(r), (Lines{"0.281", "0.351", "0.408", "0.545"}));
    expectExactly(r, 0.28125L, 0.350695795068610392646L, 0.407636244521530821449L, 0.544657967395409892022L);
}

TEST(Index, EqualQualitiesGiveNoLoadAndAFullIndex) {
    IndexInputs in = example(false);
    in.Qs = in.Qe;
    const IndexResult r = success(in);
    EXPECT_EQ(r.CAD, 0);
    EXPECT_EQ(r.VORNi, 1);
}

TEST(Index, EntryFlowEqualToVfGivesZero) {
    IndexInputs in = example(false);
    in.Ve = in.Vf;
    const IndexResult r = success(in);
    EXPECT_EQ(r.CAIe, 1);
    EXPECT_EQ(r.VORNi, 0);
}

TEST(Index, NoReuseFlowGivesTheCadWithoutReuseButListsTheReuseLines) {
    IndexInputs with = example(true);
    with.Vr = 0;
    const IndexResult r = success(with);
    EXPECT_EQ(format3(r.CAD, '.'), format3(success(example(false)).CAD, '.'));
    EXPECT_EQ(indexLines(with, r, '.').size(), 11u);
}

struct FailureCase {
    const char* name;
    IndexInputs in;
    const char* error;
};

class IndexFails : public testing::TestWithParam<FailureCase> {};

TEST_P(IndexFails, WithItsErrorText) {
    const auto& c = GetParam();
    const auto result = calculateIndex(c.in);
    const auto* failure = std::get_if<IndexFailure>(&result);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->error, c.error);
}

IndexInputs with(IndexInputs in, Extended IndexInputs::*field, Extended value) {
    in.*field = value;
    return in;
}

constexpr Extended kMax = std::numeric_limits<Extended>::max();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, IndexFails, testing::Values(
    FailureCase{"no_entry_flow", with(with(example(false), &IndexInputs::Ve, 0), &IndexInputs::Qe, 0),
                "Vazão de entrada igual a 0."},  // before Qe is looked at
    FailureCase{"no_entry_quality", with(example(false), &IndexInputs::Qe, 0), "Qualidade de entrada igual a 0."},
    FailureCase{"exit_above_entry", with(example(false), &IndexInputs::Qs, 0.8L + 1e-18L),
                "Qualidade de saída maior que Q de entrada."},
    FailureCase{"cad_overflow", with(with(example(false), &IndexInputs::Vs, kMax), &IndexInputs::Ve, 0.5L),
                "Erro no cálculo"},
    FailureCase{"cad_fault_with_reuse", with(with(example(true), &IndexInputs::Ve, 1), &IndexInputs::Vr, -1), ""},
    FailureCase{"vf_zero", with(example(false), &IndexInputs::Vf, 0), ""},      // log10(1) = 0 divides
    FailureCase{"vf_minus_one", with(example(false), &IndexInputs::Vf, -1), ""}, // log10(0)
    FailureCase{"qd_below_qs", with(example(false), &IndexInputs::Qd, 0.4L), ""},
    FailureCase{"qd_zero", with(example(false), &IndexInputs::Qd, 0), ""},
    FailureCase{"entry_above_vf", with(with(example(false), &IndexInputs::Ve, 400), &IndexInputs::Vf, 10), ""},
    FailureCase{"mix_below_exit", with(with(example(true), &IndexInputs::Qr, 0), &IndexInputs::Vr, 100), ""}),
    [](const testing::TestParamInfo<FailureCase>& test) { return std::string(test.param.name); });
// clang-format on

TEST(Index, ExitEqualToEntryPasses) {
    EXPECT_TRUE(std::holds_alternative<IndexResult>(calculateIndex(with(example(false), &IndexInputs::Qs, 0.8L))));
}

}  // namespace
}  // namespace vorn
