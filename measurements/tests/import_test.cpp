// What "Importar medições…" says: each bad row of a table refused whole, the rows recorded with
// the error their controls raised, the encoding a table was read in.
#include "measurement_commands.h"
#include "measurement_fixture.h"
#include "printer.h"

namespace vorn::testing {
namespace {

using Import = MeasurementFolderTest;

TEST_F(Import, EveryBadRowIsReportedAndTheWindowStays) {
    MainForm window(',');
    window.form.FormShow();
    const auto before = scenario::printWindow(window);
    std::string table = "Ve;Vs\n";
    for (int r = 0; r < 23; ++r) table += "dez;1\n";
    const ImportReport report = importCommand(window, write("t.csv", table));
    ASSERT_EQ(report.errors.size(), 1u);
    const std::string& box = report.errors[0];
    EXPECT_EQ(box.rfind("A tabela “t.csv” não foi importada. Linha 2, coluna “Ve”: “dez” não é um número.\nLinha 3,", 0), 0u) << box;
    EXPECT_NE(box.find("\nLinha 21, coluna “Ve”: “dez” não é um número.\n… e mais 3 linhas com erro."), std::string::npos) << box;
    EXPECT_FALSE(report.summary);
    EXPECT_EQ(scenario::printWindow(window), before);
}

TEST_F(Import, TheSummaryNotesTheEncodingAndTheErrorsOfRecordedRows) {
    MainForm window(',');
    window.form.FormShow();
    // The second row's period-set index faults where its own index does not.
    const ImportReport report = importCommand(
        window, write("t.csv", "Ve;PH da \xC1" "gua (Entrada);PH da \xC1" "gua (Sa\xED" "da);Qd\n20;7;7;0,99\n20;7;3;0,5\n"));
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    ASSERT_TRUE(report.summary);
    EXPECT_EQ(*report.summary,
              "Importação de “t.csv”: 2 de 2 linhas registradas como períodos.\n"
              "“t.csv” não é UTF-8: lido como Windows-1252.\n"
              "Linha 3 registrada, com o erro: Invalid floating point operation\n"
              "A qualidade média de saída dos períodos, 0,511, passa de Qd, 0,500: CAIs não pode ser calculado.");
}

}  // namespace
}  // namespace vorn::testing
