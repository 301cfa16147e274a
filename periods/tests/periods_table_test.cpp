// The periods table joined to the form: appends, deletes, the numbering rule, the set index it
// recomputes and what a fault of that computation leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notices.h"
#include "period_series.h"
#include "periods_fixture.h"
#include "set_index.h"

namespace vorn {
namespace {

using PeriodsTable = PeriodsFixture;

TEST_F(PeriodsTable, FirstAppendShowsTheFixedHeaderAndPeriodOne) {
    record(kFirst);

    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().fixedRows(), 1);
    EXPECT_EQ(grid().row(0), (StringGrid::Row{"Período", "Vf", "Ve", "Qe", "Vs", "Qs", "Vd", "Qr", "Vr", "Qd", "VORNi"}));
    EXPECT_EQ(grid().row(1), (StringGrid::Row{"1", "1000.000", "10.000", "0.800", "8.000", "0.500", "1000.000",
                                              "0.900", "0.800", "1.000", "0.454"}));
    EXPECT_EQ(grid().selectedRow(), 1);
    EXPECT_TRUE(page().btnExcluir.enabled());
    EXPECT_EQ(page().lbxVORNt.lines().size(), 17u);
    EXPECT_EQ(form().lblTitulo2().caption(), "Períodos: 1. VORNt: 0.530.");
}

// The fixture's settings have Vf = Vd: with every value distinct, each column holds its own and
// the set index takes each setting where it belongs.
TEST_F(PeriodsTable, EveryColumnAndSettingHoldsItsOwnValue) {
    setFlow(Flow::Vf, 1500);
    setFlow(Flow::Vd, 700);
    setFlow(Flow::Qd, 0.95);
    const PeriodValues period{12, 0.85L, 9, 0.5L};
    record(period);

    EXPECT_EQ(grid().row(1), (StringGrid::Row{"1", "1500.000", "12.000", "0.850", "9.000", "0.500", "700.000",
                                              "0.900", "0.800", "0.950", "0.454"}));
    const std::vector<PeriodValues> periods{period};
    // Qd as its editor holds it: a double.
    const SetIndexSettings settings{.Vf = 1500, .Vd = 700, .Qd = 0.95, .Qs = 0.5L};
    EXPECT_EQ(form().state().VORNt, calculateSetIndex(periods, settings).VORNt);
}

TEST_F(PeriodsTable, TwoPeriodsGiveTheWorkedExample) {
    record(kFirst);
    record(kSecond);

    EXPECT_EQ(form().lblTitulo2().caption(), "Períodos: 2. VORNt: 0.366.");
    EXPECT_EQ(page().lbxVORNt.lines().front(), "Cálculo do VORN de do conjunto de períodos:");
    EXPECT_EQ(page().lbxVORNt.lines().back(), "VORNt: 0.366");
    const std::vector<PeriodValues> periods{kFirst, kSecond};
    EXPECT_EQ(form().state().VORNt, calculateSetIndex(periods, kSettings).VORNt);
}

TEST_F(PeriodsTable, EleventhAppendDropsTheOldestAndRenumbers) {
    for (int k = 1; k <= 11; ++k) record(numbered(k));

    ASSERT_EQ(grid().rowCount(), 11);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(grid().cell(0, r), std::to_string(r));
        EXPECT_EQ(grid().cell(3, r), qeText(r + 1)) << "row " << r;
    }
    EXPECT_TRUE(form().lblTitulo2().caption().starts_with("Períodos: 10. "));
}

TEST_F(PeriodsTable, DeleteKeepsTheNumbersUntilTheNextAppend) {
    for (int k = 1; k <= 3; ++k) record(numbered(k));
    grid().select(2);
    page().btnExcluir.click();

    ASSERT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(grid().cell(0, 1), "1");
    EXPECT_EQ(grid().cell(0, 2), "3");
    EXPECT_EQ(grid().cell(3, 2), qeText(3));
    EXPECT_TRUE(form().lblTitulo2().caption().starts_with("Períodos: 2. "));

    record(numbered(4));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid().cell(0, r), std::to_string(r));
}

// The chart of the periods reads the table's own cells: the numbers a delete left and the
// values with three decimals, in the grid's separator; an empty table gives no point.
TEST_F(PeriodsTable, TheChartSeriesIsTheTableAsShown) {
    setSeparator(',');
    for (int k = 1; k <= 3; ++k) record(numbered(k));
    grid().select(2);
    page().btnExcluir.click();

    const auto points = periodSeries(grid(), form().numberFormat());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].number, 1);
    EXPECT_EQ(points[1].number, 3);
    EXPECT_EQ(points[1].qe, 0.53);
    EXPECT_EQ(points[1].qs, 0.5);
    EXPECT_EQ(points[1].vorni, 0.454);

    for (int r = 0; r < 2; ++r) page().btnExcluir.click();
    EXPECT_TRUE(periodSeries(grid(), form().numberFormat()).empty());
}

TEST_F(PeriodsTable, DeletingTheLastOfTenRemovesOnlyThatRow) {
    for (int k = 1; k <= 10; ++k) record(numbered(k));
    grid().select(10);
    page().btnExcluir.click();

    ASSERT_EQ(grid().rowCount(), 10);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(grid().cell(3, r), qeText(r));
    EXPECT_EQ(grid().selectedRow(), 9);
}

TEST_F(PeriodsTable, DeletingTheOnlyPeriodLeavesTheHeaderAsANormalRowAndAnEmptySet) {
    record(kFirst);
    page().btnExcluir.click();

    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().fixedRows(), 0);
    EXPECT_EQ(grid().cell(0, 0), "Período");
    EXPECT_FALSE(page().btnExcluir.enabled());
    EXPECT_EQ(form().state().VORNt, 0);
    EXPECT_TRUE(page().lbxVORNt.lines().empty());
    EXPECT_EQ(form().lblTitulo2().caption(), "Períodos: 0. VORNt: 0.000.");
}

TEST_F(PeriodsTable, SelectingOutsideThePeriodsIsIgnored) {
    for (int k = 1; k <= 3; ++k) record(numbered(k));
    grid().select(2);
    for (int row : {0, 4, -1}) {
        grid().select(row);
        EXPECT_EQ(grid().selectedRow(), 2) << row;
    }
}

TEST_F(PeriodsTable, ValuesAreRecordedAndUsedWithThreeDecimals) {
    setSeparator(',');
    record({10, 0.84567L, 8, 0.5L});

    EXPECT_EQ(grid().cell(3, 1), "0,846");
    const std::vector<PeriodValues> rounded{{10, 0.846L, 8, 0.5L}};
    EXPECT_EQ(form().state().VORNt, calculateSetIndex(rounded, kSettings).VORNt);
    EXPECT_EQ(page().lbxVORNt.lines()[12], "Qep: 0,846");
}

// A fault of the set index after the table changed: the change stays, the results do not move.
class PeriodsTableFault : public PeriodsFixture {
protected:
    void expectResultsUnchanged(const std::string& message, const Event& action) {
        const Extended VORNt = form().state().VORNt;
        const auto lines = page().lbxVORNt.lines();
        const std::string title = form().lblTitulo2().caption();
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const HandlerError& error) {
            EXPECT_STREQ(error.what(), message.c_str());
        }
        // The results kept are marked as those of the table before, with the fault's first line.
        EXPECT_EQ(form().state().staleSet, staleSetNotice(message.substr(0, message.find('\n'))));
        EXPECT_EQ(form().state().VORNt, VORNt);
        EXPECT_EQ(page().lbxVORNt.lines(), lines);
        EXPECT_EQ(form().lblTitulo2().caption(), title);
    }
};

TEST_F(PeriodsTableFault, DeleteAfterQdWasLoweredKeepsTheDeleteOnly) {
    for (int k = 1; k <= 3; ++k) record(kFirst);
    form().flow(Flow::Qd).editor.type("0.30");  // typed: below the minimum that Qs sets
    grid().select(1);

    expectResultsUnchanged(std::string(kInvalidOperation) +
                               "\nA qualidade média de saída dos períodos, 0.500, passa de Qd, 0.300: CAIs não pode "
                               "ser calculado.",
                           [&] { page().btnExcluir.click(); });
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_TRUE(page().btnExcluir.enabled());
    // Until a computation for the table succeeds again.
    form().flow(Flow::Qd).editor.type("1");
    page().btnExcluir.click();
    EXPECT_EQ(form().state().staleSet, "");
}

TEST_F(PeriodsTableFault, AppendThatFaultsKeepsItsRow) {
    record(kFirst);
    // An exit quality above the entry quality makes CAD negative: no power of it.
    expectResultsUnchanged(std::string(kInvalidOperation) +
                               "\nA qualidade média de saída dos períodos, 0.700, passa da de entrada, 0.650: CAD é "
                               "negativo e VORNt não pode ser calculado.",
                           [&] { record({10, 0.5L, 8, 0.9L}); });
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(grid().cell(5, 2), "0.900");
}

TEST_F(PeriodsTableFault, CellWrittenWithAnotherSeparatorNoLongerParses) {
    record(kFirst);
    setSeparator(',');
    expectResultsUnchanged("'10.000' is not a valid floating point value", [&] { record(kSecond); });
    EXPECT_EQ(grid().cell(2, 2), "20,000");
}

}  // namespace
}  // namespace vorn
