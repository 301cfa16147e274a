// The batch's exit status and what it leaves on disk: a table whose every row has an index, one
// with a row without, a table that cannot be read (the results file as it was), and the command
// line that asks for it.
#include <sstream>

#include "batch.h"
#include "batch_command.h"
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
        EXPECT_EQ(runBatch(table, results, messages), c.status) << messages.str();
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

TEST_F(Batch, CommandLine) {
    const auto table = write("t.csv", "Ve\n20\n").string();
    const auto results = (folder / "r.csv").string();
    const struct {
        std::vector<std::string> arguments;
        std::optional<int> status;
    } cases[]{
        {{"vorn"}, std::nullopt},
        {{"vorn", "sessao.vorn"}, std::nullopt},
        {{"vorn", "--batch", table, "--output", results}, kBatchDone},
        {{"vorn", "--output", results, "--batch", table}, kBatchDone},
        {{"vorn", "--batch", table}, kBatchUnreadable},
        {{"vorn", "--batch", table, "--output"}, kBatchUnreadable},
        {{"vorn", "--batch", table, "--output", results, "extra"}, kBatchUnreadable},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const auto& a : c.arguments) argv.push_back(const_cast<char*>(a.c_str()));
        std::ostringstream messages;
        EXPECT_EQ(batchFromCommandLine(static_cast<int>(argv.size()), argv.data(), messages), c.status)
            << c.arguments.size() << " arguments: " << messages.str();
    }
}

}  // namespace
}  // namespace vorn::testing
