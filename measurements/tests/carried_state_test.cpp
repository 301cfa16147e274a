// A carried state matches a snapshot only where the rows after would carry alike from both: two
// states that rows left apart in any one of the values carried differ.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "carried_state.h"
#include "main_form.h"

namespace vorn {
namespace {

const std::size_t kExitFirst = firstSlotOf(Stream::Exit);

// A row of the given flows (as written) and exit slots (Z in thousandths), every other cell empty.
RowWork rowOf(std::initializer_list<std::pair<Flow, const char*>> flows,
              std::initializer_list<std::pair<std::size_t, int>> exitSlots = {}) {
    RowWork w;
    for (const auto& [f, text] : flows) w.row.flows[static_cast<std::size_t>(f)] = {true, std::stod(text), text};
    for (const auto& [slot, z] : exitSlots) w.slots[kExitFirst + slot] = {true, z};
    w.result.Qs = 0.5L;
    w.exitMinima = exitQualityMinima(w.result.Qs);
    return w;
}

TEST(CarriedState, MatchesWhereEveryCarriedValueIsTheSame) {
    MainForm window('.');
    window.form.FormShow();
    const NumberFormat format('.');
    const CarriedState start(window.form, format);
    const auto carried = [&](std::initializer_list<RowWork> rows) {
        CarriedState state = start;
        for (RowWork w : rows) state.carry(w);
        return state;
    };
    const RowWork plain = rowOf({{Flow::Ve, "300"}, {Flow::Vs, "200"}}, {{0, 800}});
    const CarriedState reference = carried({plain, rowOf({{Flow::Vd, "900"}})});
    EXPECT_TRUE(reference.matches(reference.snapshot()));
    EXPECT_TRUE(carried({plain, rowOf({{Flow::Vd, "900"}})}).matches(reference.snapshot()));
    EXPECT_TRUE(CarriedState(reference).matches(reference.snapshot()));

    const struct {
        const char* name;
        CarriedState other;
    } cases[]{
        {"another value", carried({plain, rowOf({{Flow::Vd, "901"}})})},
        {"the same value written otherwise", carried({plain, rowOf({{Flow::Vd, "900.0"}})})},
        {"the Z an empty exit cell keeps",
         carried({rowOf({{Flow::Ve, "300"}, {Flow::Vs, "200"}}, {{0, 700}}), rowOf({{Flow::Vd, "900"}})})},
        {"the reuse switch", carried({plain, rowOf({{Flow::Vd, "900"}, {Flow::Vr, "1"}})})},
        {"the entry flow, which bounds the exit flow", carried({plain, rowOf({{Flow::Vd, "900"}, {Flow::Ve, "350"}})})},
        {"Qd", carried({plain, rowOf({{Flow::Vd, "900"}, {Flow::Qd, "0.9"}})})},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.other.matches(reference.snapshot())) << c.name;
}

}  // namespace
}  // namespace vorn
