// The periods table as CSV bytes, under either decimal separator.
#include "periods_csv.h"
#include "session_fixture.h"

namespace vorn::testing {

namespace {

// Two periods, the second with the entry flow one step up.
std::unique_ptr<MainForm> twoPeriods(char separator) {
    auto window = shownWindow(separator);
    scenario::Actions a(*window);
    a.click("btnAdicionaIntervalo");
    a.up("edtV_E");
    a.click("btnAdicionaIntervalo");
    return window;
}

TEST(PeriodsCsv, PointSeparatedByCommas) {
    EXPECT_EQ(periodsCsv(*twoPeriods('.')),
              "\xEF\xBB\xBFPeríodo,Vf,Ve,Qe,Vs,Qs,Vd,Qr,Vr,Qd,VORNi\r\n"
              "1,1000.000,10.000,1.000,10.000,0.900,1000.000,0.041,0.800,1.000,0.813\r\n"
              "2,1000.000,10.500,1.000,10.000,0.900,1000.000,0.041,0.800,1.000,0.818\r\n");
}

TEST(PeriodsCsv, CommaSeparatedBySemicolons) {
    EXPECT_EQ(periodsCsv(*twoPeriods(',')),
              "\xEF\xBB\xBFPeríodo;Vf;Ve;Qe;Vs;Qs;Vd;Qr;Vr;Qd;VORNi\r\n"
              "1;1000,000;10,000;1,000;10,000;0,900;1000,000;0,041;0,800;1,000;0,813\r\n"
              "2;1000,000;10,500;1,000;10,000;0,900;1000,000;0,041;0,800;1,000;0,818\r\n");
}

// With no period the file holds the header alone.
TEST(PeriodsCsv, AnEmptyTableGivesTheHeader) {
    EXPECT_EQ(periodsCsv(*shownWindow('.')), "\xEF\xBB\xBFPeríodo,Vf,Ve,Qe,Vs,Qs,Vd,Qr,Vr,Qd,VORNi\r\n");
}

TEST_F(FolderTest, TheExportIsWrittenOverThePreviousFile) {
    const auto window = twoPeriods(',');
    const auto file = folder / "periodos.csv";
    write(file, "old");
    exportPeriodsCsv(*window, file);
    EXPECT_EQ(contents(file), periodsCsv(*window));
    EXPECT_THROW(exportPeriodsCsv(*window, file / "x.csv"), SessionError);
}

}  // namespace

}  // namespace vorn::testing
