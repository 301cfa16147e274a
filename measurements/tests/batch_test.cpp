// The batch's exit status and what it leaves on disk: a table whose every row has an index, one
// with a row without, a table that cannot be read (the results file as it was).
#include <sstream>

#include "batch.h"
#include "measurement_fixture.h"

namespace vorn::testing {
namespace {

using Batch = MeasurementFolderTest;

TEST_F(Batch, StatusAndResultsFile) {
    const struct {
        const char* what;
        const char* table;
        int status;
        const char* lastLine;  // of the results; nullptr: the previous file stays
    } cases[]{
        {"every row indexed", "Data;Ve\n1/3;20\n2/3;30\n", kBatchDone, "2/3;1,000;1,000;1,000;0,000;0,497;0,000;1,000;2;1,000"},
        {"a row without index", "Ve,PH da Água (Entrada)\n20,2\n", kBatchRowsWithoutIndex,
         "2,0.000,1.000,1.000,,,,Erro: Qualidade de entrada igual a 0.,0,"},
        {"a bad row", "Ve;Vs\n20;10\n20;dez\n", kBatchUnreadable, nullptr},
        {"no table", nullptr, kBatchUnreadable, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto results = write("results.csv", "previous");
        const auto table = c.table ? write("table.csv", c.table) : folder / "none.csv";
        std::ostringstream messages;
        EXPECT_EQ(runBatch(table, results, messages, {.jobs = 2}), c.status) << messages.str();
        if (c.lastLine) {
            EXPECT_EQ(lines(results).back(), c.lastLine);
        } else {
            EXPECT_EQ(contents(results), "previous");
            EXPECT_NE(messages.str(), "");
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file left: " << entry.path();
    }
}

}  // namespace
}  // namespace vorn::testing
