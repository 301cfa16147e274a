// The batch's exit status and what it leaves on disk: a table whose every row has an index, one
// with a row without, a table that cannot be read (the results file as it was); the table itself
// never written over; a results file that cannot be written to its end; labels a spreadsheet
// would run as formulas; workbooks of several sheets.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "batch.h"
#include "measurement_fixture.h"
#include "xlsx_cells.h"

namespace vorn::testing {
namespace {

using Batch = MeasurementFolderTest;

// Each case rewrites results.csv to "previous" before its run, so a file left by an earlier case
// can never satisfy a later one. The expected lines follow the table's own convention: a semicolon
// table gives decimal commas, a comma table decimal points. A row without a label is named by its
// line in the file, so the second data row under a header is "3".
TEST_F(Batch, StatusAndResultsFile) {
    const struct {
        const char* what;
        // nullptr: the batch is pointed at none.csv, which this test never creates; table.csv from
        // the cases before is still in the folder and would be read.
        const char* table;
        int status;
        const char* lastLine;  // of the results; nullptr: the previous file stays
    } cases[]{
        {"every row indexed", "Data;Ve\n1/3;20\n2/3;30\n", kBatchDone, "2/3;1,000;1,000;1,000;0,000;0,497;0,000;1,000;2;1,000"},
        {"a row without index", "Ve,PH da Água (Entrada)\n20,2\n", kBatchRowsWithoutIndex,
         "2,0.000,1.000,1.000,,,,Erro: Qualidade de entrada igual a 0.,0,"},
        {"the period-set index faults after a row",
         "Ve;PH da Água (Entrada);PH da Água (Saída);Qd\n20;7;7;0,99\n20;7;3;0,5\n", kBatchRowsWithoutIndex,
         "3;0,980;0,041;1,000;0,479;0,441;0,564;0,305;2;Invalid floating point operation"},
        {"a label holding the delimiter", "Rótulo;Ve\n\"a;b\";20\n", kBatchDone,
         "\"a;b\";1,000;1,000;1,000;0,000;0,441;0,000;1,000;1;1,000"},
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
        // A temporary file is recognised by its leading dot, so nothing else in the folder may
        // have such a name. Checked after successful runs as well as refused ones.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file left: " << entry.path();
    }
}

// Four routes to one file: its own path, a symbolic link, a hard link and a path with a "." in it.
// Comparing path texts would catch only the first, and resolving links would still miss the hard
// one.
TEST_F(Batch, TheTableItselfIsNeverTheResults) {
    const std::string table = "Ve;Vs\n20;10\n";
    const auto file = write("t.csv", table);
    std::filesystem::create_symlink(file, folder / "link.csv");
    // ASSERT, because without the link the hard.csv round would name a file that does not exist
    // and so would test nothing.
    ASSERT_EQ(::link(file.c_str(), (folder / "hard.csv").c_str()), 0);
    for (const auto& results : {file, folder / "link.csv", folder / "hard.csv", folder / "." / "t.csv"}) {
        SCOPED_TRACE(results);
        std::ostringstream messages;
        EXPECT_EQ(runBatch(file, results, messages), kBatchUnreadable);
        EXPECT_NE(messages.str().find("que é a própria tabela lida"), std::string::npos) << messages.str();
        EXPECT_EQ(contents(file), table);
    }
}

// Results longer than the process may write (a full disk, as far as the writing goes): the batch
// fails with the reason, on one thread or on many, and the previous results stay.
TEST_F(Batch, ResultsThatCannotBeWrittenLeaveThePreviousFile) {
    std::string table = "Ve;Vs\n";
    // Rows such as "100;50", with Vs always below Ve. With three qualities of five characters,
    // nine delimiters and a label, a results row takes at least 25 bytes, so 20000 rows need about
    // 500000, well over the 262144 allowed below.
    for (int r = 0; r < 20000; ++r) table += std::to_string(100 + r % 50) + ";" + std::to_string(50 + r % 40) + "\n";
    const auto file = write("table.csv", table);
    const auto results = write("results.csv", "previous");
    // Lowers the limit for the whole process, every thread included, while it lives. The signal is
    // ignored before the limit drops, since member initializers run ahead of the constructor's
    // body.
    struct FileSizeLimit {
        rlimit saved{};
        void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of the signal
        explicit FileSizeLimit(rlim_t bytes) {
            ::getrlimit(RLIMIT_FSIZE, &saved);
            // Only the soft limit changes; with the hard one kept, an unprivileged process may
            // raise it again.
            const rlimit limit{bytes, saved.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The limit goes back first: with the handler restored before it, a write past the limit
        // would end the process.
        ~FileSizeLimit() {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, savedHandler);
        }
    };
    for (const int jobs : {1, 8}) {
        SCOPED_TRACE(std::to_string(jobs) + " threads");
        std::ostringstream messages;
        {
            // Limited to the run itself, so the checks after it work under the normal limit.
            // Chunks of 512 cut the table into 40, so the limit is met part-way through.
            const FileSizeLimit limit(256 * 1024);
            EXPECT_EQ(runBatch(file, results, messages, {.jobs = jobs, .chunkRows = 512}), kBatchUnreadable);
        }
        EXPECT_NE(messages.str().find("Não foi possível gravar “results.csv”: o arquivo ficaria grande demais."), std::string::npos) << messages.str();
        EXPECT_EQ(contents(results), "previous");
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file left: " << entry.path();
    }
}

TEST_F(Batch, EveryBadRowIsReportedTheFirstTwenty) {
    std::string table = "Rótulo;Ve\n";
    for (int r = 0; r < 25; ++r) table += "x;" + std::string(r % 2 ? "dez" : "20") + "\n";  // 12 bad
    table += "y;1000000\n";  // out of range, the 13th
    for (int r = 0; r < 10; ++r) table += "z;;1\n";
    const auto results = write("r.csv", "previous");
    std::ostringstream messages;
    EXPECT_EQ(runBatch(write("t.csv", table), results, messages), kBatchUnreadable);
    const std::string said = messages.str();
    EXPECT_NE(said.find("vorn: Linha 3, coluna “Ve”: “dez” não é um número.\n"), std::string::npos) << said;
    EXPECT_NE(said.find("vorn: Linha 27, coluna “Ve”: “1000000” fora do intervalo"), std::string::npos) << said;
    EXPECT_NE(said.find("vorn: Linha 34: 3 campos, mas o cabeçalho tem 2 campos.\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("Linha 35"), std::string::npos) << said;  // the 21st
    EXPECT_NE(said.find("vorn: … e mais 3 linhas com erro.\nvorn: Nada foi gravado.\n"), std::string::npos) << said;
    EXPECT_EQ(contents(results), "previous");
}

TEST_F(Batch, LabelsAreNeverFormulas) {
    const std::string table = "Rótulo;Ve\n=1+1;20\n+A1;20\n-x;20\n@SOMA(A1);20\n-5;20\n-0,5;20\n1=1;20\n";
    // The label starting with a carriage return is in the CSV run only; the workbook run below
    // rewrites t.csv without it.
    const auto file = write("t.csv", table + "\"\rx\";20\n");
    std::ostringstream messages;
    ASSERT_EQ(runBatch(file, folder / "r.csv", messages), kBatchDone) << messages.str();
    std::vector<std::string> labels;
    for (const auto& line : lines(folder / "r.csv")) labels.push_back(line.substr(0, line.find(';')));
    // A leading =, +, -, @ or carriage return gets an apostrophe, but a plain negative number does
    // not, nor does a label with "=" further in.
    EXPECT_EQ(labels, (std::vector<std::string>{"Rótulo", "'=1+1", "'+A1", "'-x", "'@SOMA(A1)", "-5", "-0,5", "1=1", "\"'\rx\""}));

    ASSERT_EQ(runBatch(write("t.csv", table), folder / "r.xlsx", messages), kBatchDone) << messages.str();
    const std::string cells = cellsOf(folder / "r.xlsx");
    // A workbook cell is typed as text, so the label stays as written, with no apostrophe added;
    // the quotes here are the listing's. Even "-5" is text.
    for (const char* cell : {"A2 text '=1+1'", "A3 text '+A1'", "A5 text '@SOMA(A1)'", "A6 text '-5'"})
        EXPECT_NE(cells.find(cell), std::string::npos) << cell << "\n" << cells;
}

TEST_F(Batch, AWorkbookGoesOnInNextSheetsWithTheirHeader) {
    std::string table = "Rótulo,Ve\n";
    for (int r = 1; r <= 5; ++r) table += "r" + std::to_string(r) + ",20\n";
    std::ostringstream messages;
    // The 3 rows of a sheet include its header, so five data rows split into 2, 2 and 1.
    ASSERT_EQ(runBatch(write("t.csv", table), folder / "r.xlsx", messages, {.rowsPerSheet = 3}), kBatchDone) << messages.str();
    std::istringstream cells(cellsOf(folder / "r.xlsx", true));
    std::vector<std::string> labels;  // the sheets and the first column
    for (std::string line; std::getline(cells, line);)
        if (line.rfind("sheet", 0) == 0 || line.rfind("A", 0) == 0) labels.push_back(line.substr(0, line.find(" bold")));
    // The cut at " bold" drops the header cells' formatting; a line without it is kept whole.
    EXPECT_EQ(labels, (std::vector<std::string>{"sheets ['Resultados', 'Resultados 2', 'Resultados 3']",
                                                "sheet Resultados", "A1 text 'Rótulo'", "A2 text 'r1' plain General",
                                                "A3 text 'r2' plain General", "sheet Resultados 2", "A1 text 'Rótulo'",
                                                "A2 text 'r3' plain General", "A3 text 'r4' plain General",
                                                "sheet Resultados 3", "A1 text 'Rótulo'", "A2 text 'r5' plain General"}));
}

TEST_F(Batch, LabelsAWorkbookCannotHoldAreRefusedWithTheirRow) {
    const std::string longest(kCellCharacters, 'x');
    const std::string table = "Rótulo;Ve\n" + longest + ";20\n" + longest + "x;20\n\"a\x01\";20\n" + std::string("b\0c;20\n", 7);
    const auto results = write("r.xlsx", "previous");
    std::ostringstream messages;
    EXPECT_EQ(runBatch(write("t.csv", table), results, messages), kBatchUnreadable);
    EXPECT_EQ(messages.str(),
              "vorn: Linha 3, coluna “Rótulo”: o rótulo tem mais de 32767 caracteres, o máximo de uma célula.\n"
              "vorn: Linha 4, coluna “Rótulo”: o rótulo tem um caractere de controle (código 1), que uma célula não guarda.\n"
              "vorn: Linha 5, coluna “Rótulo”: o rótulo tem um caractere de controle (código 0), que uma célula não guarda.\n"
              "vorn: Nada foi gravado.\n");
    EXPECT_EQ(contents(results), "previous");
}

}  // namespace
}  // namespace vorn::testing
