// The quality of a stream from the Z of its enabled slots.
#include <gtest/gtest.h>

#include <vector>

#include "quality.h"
#include "text.h"

namespace vorn {
namespace {

// The expected values show how rank weighs a slot: the first enabled Z counts in full, the second
// under a square root, the third under a cube root. So 0.5 then 0.8 gives 0.5 × √0.8 = 0.447,
// while 0.8 then 0.5 gives 0.566, and three of 0.9 give 0.9 × 0.9487 × 0.9655 = 0.824. A disabled
// slot takes no rank.
struct QualityCase {
    const char* name;
    // Each slot's Z is in thousandths: 721 stands for 0.721.
    std::vector<SlotFactor> slots;
    int factors;
    const char* shown;  // Q in "%3.3f"
};

class StreamQualityOf : public testing::TestWithParam<QualityCase> {};

TEST_P(StreamQualityOf, CountsEveryEnabledSlot) {
    const auto& c = GetParam();
    const StreamQuality q = streamQuality(c.slots);
    EXPECT_EQ(q.factors, c.factors);
    EXPECT_EQ(format3(q.q, '.'), c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StreamQualityOf, testing::Values(
    QualityCase{"none enabled",        {{false, 500}, {false, 0}},              0, "1.000"},
    QualityCase{"one slot",            {{false, 100}, {true, 721}},             1, "0.721"},
    QualityCase{"one negative slot",   {{true, -250}},                          1, "-0.250"},
    QualityCase{"a zero",              {{true, 900}, {true, 0}, {true, 800}},   3, "0.000"},
    QualityCase{"all ones",            {{true, 1000}, {true, 1000}, {true, 1000}, {true, 1000}}, 4, "1.000"},
    QualityCase{"three of 0.9",        {{true, 900}, {true, 900}, {true, 900}}, 3, "0.824"},
    QualityCase{"0.5 then 0.8",        {{true, 500}, {true, 800}},              2, "0.447"},
    QualityCase{"0.8 then 0.5",        {{true, 800}, {true, 500}},              2, "0.566"},
    QualityCase{"disabled in between", {{true, 500}, {false, 300}, {true, 800}}, 2, "0.447"},
    QualityCase{"negative second",     {{true, 500}, {true, -100}, {true, 800}}, 3, "0.000"},
    QualityCase{"negative at the end", {{true, 500}, {true, 800}, {true, -1}},  3, "0.000"}),
    [](const testing::TestParamInfo<QualityCase>& test) {
        std::string name = test.param.name;
        // gtest takes only letters, digits and underscores in a name, so "0.5 then 0.8" becomes
        // 0_5_then_0_8.
        for (char& ch : name) if (ch == ' ' || ch == '.') ch = '_';
        return name;
    });
// clang-format on

TEST(StreamQualityOf, OneSlotIsItsZExactly) {
    for (int z : {721, -250, 1, 0, 1000}) {
        const SlotFactor slot{true, z};
        // The cast comes before the division, since 721 / 1000 in int would be 0.
        EXPECT_EQ(streamQuality({&slot, 1}).q, static_cast<Extended>(z) / 1000) << z;
    }
}

TEST(StreamQualityOf, AFaultMakesTheRestOfTheStreamZero) {
    // The -100 has second place, where a square root would be taken; 800 and 900 cannot lift Q
    // from 0 again, yet they still count as factors.
    const std::vector<SlotFactor> slots{{true, 500}, {true, -100}, {true, 800}, {true, 900}};
    const StreamQuality q = streamQuality(slots);
    EXPECT_EQ(q.q, 0);
    EXPECT_EQ(q.factors, 4);
}

TEST(QualityCaption, ShowsQAndTheFactorCount) {
    // A default StreamQuality reads as Q = 1 with no factors, like the row "none enabled".
    EXPECT_EQ(qualityCaption(" Qualidade Entrada, Q = ", StreamQuality{}, ','), " Qualidade Entrada, Q = 1,000 (0 fatores)");
    EXPECT_EQ(qualityCaption(" Qualidade Saída, Q = ", StreamQuality{0.8241L, 3}, '.'),
              " Qualidade Saída, Q = 0.824 (3 fatores)");
}

}  // namespace
}  // namespace vorn
