// Spreadsheet workbooks read back cell by cell as a spreadsheet program reads them (openpyxl, by
// xlsx_cells.py): the header bold, numbers as numbers with their format, text as text.
#include <cerrno>
#include <cstdio>
#include <memory>

#include "file_io.h"
#include "periods_xlsx.h"
#include "session_commands.h"
#include "session_fixture.h"
#include "xlsx_cells.h"

namespace vorn::testing {

namespace {

TEST_F(FolderTest, EveryKindOfCellReadsBackExactly) {
    const Sheet sheet{.name = "Folha",
                      .header = {"Nome", "Conta", "Valor"},
                      .rows = {{std::string("Água"), WholeNumber{7}, 0.1},
                               {std::string("a;b,\"c\""), WholeNumber{-2}, 1234.5678},
                               {std::string(""), std::string("10,5"), 1e-300}}};
    const auto file = folder / "folha.xlsx";
    writeXlsx(file, sheet);
    EXPECT_EQ(cellsOf(file),
              "sheets ['Folha']\n"
              "A1 text 'Nome' bold General\n"
              "B1 text 'Conta' bold General\n"
              "C1 text 'Valor' bold General\n"
              "A2 text 'Água' plain General\n"
              "B2 number 7.0 plain 0\n"
              "C2 number 0.1 plain 0.000\n"
              "A3 text 'a;b,\"c\"' plain General\n"
              "B3 number -2.0 plain 0\n"
              "C3 number 1234.5678 plain 0.000\n"
              "B4 text '10,5' plain General\n"
              "C4 number 1e-300 plain 0.000\n");
}

// The same numbers whatever the window's decimal separator: the spreadsheet shows them in its own.
TEST_F(FolderTest, PeriodsAreNumbersUnderEitherSeparator) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        auto window = shownWindow(separator);
        scenario::Actions a(*window);
        a.click("btnAdicionaIntervalo");
        a.up("edtV_E");
        a.click("btnAdicionaIntervalo");
        const auto file = folder / "periodos.xlsx";
        exportPeriodsXlsx(*window, file);
        std::string expected = "sheets ['Períodos']\n";
        const char* columns = "ABCDEFGHIJK";
        for (int c = 0; c < kGridColumns; ++c)
            expected += std::string(1, columns[c]) + "1 text '" + kPeriodsHeader[static_cast<std::size_t>(c)] +
                        "' bold General\n";
        expected +=
            "A2 number 1.0 plain 0\nB2 number 1000.0 plain 0.000\nC2 number 10.0 plain 0.000\n"
            "D2 number 1.0 plain 0.000\nE2 number 10.0 plain 0.000\nF2 number 0.9 plain 0.000\n"
            "G2 number 1000.0 plain 0.000\nH2 number 0.041 plain 0.000\nI2 number 0.8 plain 0.000\n"
            "J2 number 1.0 plain 0.000\nK2 number 0.813 plain 0.000\n"
            "A3 number 2.0 plain 0\nB3 number 1000.0 plain 0.000\nC3 number 10.5 plain 0.000\n"
            "D3 number 1.0 plain 0.000\nE3 number 10.0 plain 0.000\nF3 number 0.9 plain 0.000\n"
            "G3 number 1000.0 plain 0.000\nH3 number 0.041 plain 0.000\nI3 number 0.8 plain 0.000\n"
            "J3 number 1.0 plain 0.000\nK3 number 0.818 plain 0.000\n";
        EXPECT_EQ(cellsOf(file), expected);
    }
}

// The export command writes a workbook for a name ending in .xlsx, in any case, and the CSV for
// any other name; the workbook replaces the previous file.
TEST_F(FolderTest, TheNameChoosesTheKindOfFile) {
    auto window = shownWindow(',');
    const struct {
        const char* name;
        const char* start;  // the first bytes of what is written
    } cases[] = {{"p.xlsx", "PK\x03\x04"}, {"p.XLSX", "PK\x03\x04"}, {"p.csv", "\xEF\xBB\xBFPer"}, {"p.txt", "\xEF\xBB\xBFPer"},
                 {"xlsx", "\xEF\xBB\xBFPer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / c.name;
        write(file, "old");
        EXPECT_TRUE(exportPeriodsCommand(*window, file).empty());
        EXPECT_EQ(contents(file).rfind(c.start, 0), 0u);
    }
}

// A writer that fails on its temporary file: the message says why, the previous file is kept and
// no temporary file is left beside it.
TEST_F(FolderTest, AFailedFillKeepsThePreviousFile) {
    const auto file = folder / "periodos.xlsx";
    write(file, "old");
    try {
        writeFileAtomically(file, [](const std::filesystem::path&) { return ENOSPC; });
        ADD_FAILURE() << "no error";
    } catch (const SessionError& e) {
        EXPECT_STREQ(e.what(), "Não foi possível gravar “periodos.xlsx”: não há espaço livre no disco.");
    }
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

}  // namespace

}  // namespace vorn::testing
