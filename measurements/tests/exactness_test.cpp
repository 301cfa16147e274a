// The batch and the import give for every row what entering the row by hand gives: random valid
// rows are typed control by control into a window (by the controls' names, as a scenario does),
// and the batch's results and the imported window are held against that window, in both
// conventions of the table. The batch gives the same bytes on any number of threads.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <random>
#include <tuple>
#include <utility>

#include "actions.h"
#include "batch.h"
#include "carry_ahead.h"
#include "chunk_work.h"
#include "measurement_engine.h"
#include "measurement_reader.h"
#include "measurement_columns.h"
#include "measurement_commands.h"
#include "measurement_fixture.h"
#include "printer.h"
#include "session.h"
#include "text.h"
#include "xlsx_cells.h"

namespace vorn::testing {
namespace {

struct Convention {
    char windowSeparator;  // of the window typed into and of the window imported into
    char fileSeparator;    // the table's decimal separator
};

class Exactness : public MeasurementFolderTest, public ::testing::WithParamInterface<Convention> {};

// One row of the table: a cell for every written column, "" for none, with a point.
using Cells = std::vector<std::string>;

enum class RowKind {
    Random,   // each input present or not, with 0 to 3 decimals
    Ties,     // as Random, but every value with a 5 in its third decimal: a half between hundredths
    Perfect,  // the entry and exit flows 10 and no parameter at all: Q = 1 for every stream
};

class HandTyping {
public:
    HandTyping(MainForm& window, std::mt19937& random) : window_(window), actions_(window), random_(random) {}

    // Makes up a row and types it, the values drawn within each editor's range as it stands when
    // the value is typed; the cells with a point.
    Cells typeRow(int number, RowKind kind) {
        Form& form = window_.form;
        Cells cells(writtenColumns().size());
        cells[0] = "r" + std::to_string(number);
        if (kind == RowKind::Perfect) return typePerfectRow(cells);
        ties_ = kind == RowKind::Ties;
        const bool reuse = chance(0.4);
        if (form.chkReuso().checked() != reuse) actions_.click(form.chkReuso().name());
        for (const Flow f : {Flow::Ve, Flow::Vs, Flow::Vr, Flow::Vd, Flow::Vf})
            if (f == Flow::Vr ? reuse : chance(0.6)) cells[column(MeasurementColumn::flow(f))] = type(form.flow(f).editor);
        // A row now and then without exit parameters has the exit quality 1, above which Qd's
        // minimum cannot rise.
        const bool exitless = chance(0.1);
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            SlotControls& s = form.slot(kSlots[i].code);
            const bool present = !(exitless && kSlots[i].stream() == Stream::Exit) && chance(0.5);
            if (s.enabledBox.checked() != present) actions_.click(s.enabledBox.name());
            if (present) cells[column(MeasurementColumn::slot(i))] = type(s.editor);
        }
        ValueEditor& qd = form.flow(Flow::Qd).editor;
        if (qd.minValue() <= qd.maxValue() && chance(0.7)) cells[column(MeasurementColumn::flow(Flow::Qd))] = type(qd);
        if (form.btnAdicionaIntervalo().enabled()) setFault_ = boxText(actions_.click("btnAdicionaIntervalo"));
        return cells;
    }

    // The results row of the batch for the window as it is now, with the window's digits.
    std::string results(const std::string& label, char separator, char delimiter) const {
        const Form& form = window_.form;
        const auto shown = [&](Extended v) { return format3(v, separator); };
        std::string line = label;
        for (const Extended q : {form.state().Qe, form.state().Qs, form.state().Qr}) line += delimiter + shown(q);
        if (form.state().VORNi == kIndexFailed) {
            line += std::string(4, delimiter) + "Erro: " + form.state().error;
        } else {
            // CAD, CAIe, CAIs as the results list shows them, then VORNi.
            for (const auto& l : form.lbxVORNi().lines())
                for (const char* name : {"CAD:  ", "CAIe: ", "CAIs: "})
                    if (l.rfind(name, 0) == 0) line += delimiter + swapSeparator(l.substr(std::string(name).size()), form.decimalSeparator(), separator);
            line += delimiter + shown(form.state().VORNi);
        }
        const int n = window_.periods.periodCount();
        line += delimiter + std::to_string(n) + delimiter;
        if (!setFault_.empty())
            line += setFault_;
        else if (n > 0)
            line += shown(form.state().VORNt);
        return line;
    }

private:
    Cells typePerfectRow(Cells& cells) {
        Form& form = window_.form;
        if (form.chkReuso().checked()) actions_.click(form.chkReuso().name());
        for (const Flow f : {Flow::Ve, Flow::Vs}) {
            actions_.type(form.flow(f).editor.name(), "10");
            actions_.leave(form.flow(f).editor.name());
            cells[column(MeasurementColumn::flow(f))] = "10";
        }
        for (const SlotRow& slot : kSlots) {
            const CheckBox& box = form.slot(slot.code).enabledBox;
            if (box.checked()) actions_.click(box.name());
        }
        if (form.btnAdicionaIntervalo().enabled()) setFault_ = boxText(actions_.click("btnAdicionaIntervalo"));
        return cells;
    }

    static std::size_t column(const MeasurementColumn& c) {
        const auto all = writtenColumns();
        return static_cast<std::size_t>(std::find(all.begin(), all.end(), c) - all.begin());
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // The fault's own text: the box's first line (the lines after it explain the fault, which the
    // batch's cell does not).
    static std::string boxText(const ErrorBoxes& boxes) {
        return boxes.empty() ? std::string() : boxes.front().substr(0, boxes.front().find('\n'));
    }

    // A value with 0 to 3 decimals (with ties_, 3 decimals, the last a 5) within the editor's range,
    // typed and left.
    std::string type(ValueEditor& editor) {
        const int decimals = ties_ ? 3 : std::uniform_int_distribution<int>(0, 3)(random_);
        const double scale = std::pow(10.0, decimals);
        const auto low = static_cast<long long>(std::ceil(editor.minValue() * scale));
        auto k = std::uniform_int_distribution<long long>(low, static_cast<long long>(std::floor(editor.maxValue() * scale)))(random_);
        if (ties_) k = k / 10 * 10 + (k < 0 ? -5 : 5);
        std::string text;
        for (;; k -= ties_ ? 10 : 1) {
            const long long whole = std::llabs(k) / static_cast<long long>(scale);
            const long long part = std::llabs(k) % static_cast<long long>(scale);
            text = (k < 0 ? "-" : "") + std::to_string(whole);
            if (decimals > 0) {
                const std::string digits = std::to_string(part);
                text += "." + std::string(static_cast<std::size_t>(decimals) - digits.size(), '0') + digits;
            }
            const double v = *parseDouble(text, '.');
            if (v <= editor.maxValue() && v >= editor.minValue()) break;
        }
        actions_.type(editor.name(), swapSeparator(text, '.', window_.form.decimalSeparator()));
        actions_.leave(editor.name());
        return text;
    }

    MainForm& window_;
    scenario::Actions actions_;
    std::mt19937& random_;
    std::string setFault_;  // the last fault of the period-set index, kept while no period clears it
    bool ties_ = false;
};

std::string tableOf(const std::vector<Cells>& rows, char separator) {
    const char delimiter = separator == ',' ? ';' : ',';
    std::string text;
    const auto line = [&](const auto& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += delimiter;
            text += swapSeparator(std::string(cells[i]), '.', separator);
        }
        text += "\r\n";
    };
    std::vector<std::string_view> headers;
    for (const auto& c : writtenColumns()) headers.push_back(headerOf(c));
    for (std::size_t i = 0; i < headers.size(); ++i) text += (i > 0 ? std::string(1, delimiter) : "") + std::string(headers[i]);
    text += "\r\n";
    for (const auto& row : rows) line(row);
    return text;
}

TEST_P(Exactness, BatchAndImportGiveWhatTypingGives) {
    const auto [windowSeparator, fileSeparator] = GetParam();
    const char delimiter = fileSeparator == ',' ? ';' : ',';
    std::mt19937 random(fileSeparator == ',' ? 19 : 91);
    MainForm hand(windowSeparator), imported(windowSeparator);
    hand.form.FormShow();
    imported.form.FormShow();
    HandTyping typing(hand, random);

    // The table opens with ten equal perfect rows (ten periods whose Qsp sums to a hair above
    // Qd = 1), then every fifth row has a tie at the third decimal of each value.
    constexpr int kChunks = 30, kRowsPerChunk = 50, kPerfectRows = 10;
    const auto kindOf = [](std::size_t row) {
        if (row < kPerfectRows) return RowKind::Perfect;
        return row % 5 == 4 ? RowKind::Ties : RowKind::Random;
    };
    std::vector<Cells> all;
    std::vector<std::string> expected{"Rótulo,Qe,Qs,Qr,CAD,CAIe,CAIs,VORNi,Períodos,VORNt"};
    std::replace(expected[0].begin(), expected[0].end(), ',', delimiter);
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        std::vector<Cells> rows;
        for (int r = 0; r < kRowsPerChunk; ++r) {
            rows.push_back(typing.typeRow(static_cast<int>(all.size()), kindOf(all.size())));
            all.push_back(rows.back());
            expected.push_back(typing.results(rows.back()[0], fileSeparator, delimiter));
        }
        // The import of the rows so far, a chunk at a time, leaves the window as typing did.
        const ImportReport report = importCommand(imported, write("chunk.csv", tableOf(rows, fileSeparator)));
        ASSERT_TRUE(report.errors.empty()) << report.errors.front();
        ASSERT_EQ(scenario::printWindow(imported), scenario::printWindow(hand)) << "after chunk " << chunk;
    }

    const auto results = folder / "results.csv";
    const int status = runBatch(write("all.csv", tableOf(all, fileSeparator)), results, std::cerr, {.jobs = 4});
    EXPECT_LE(status, kBatchRowsWithoutIndex);
    const auto got = lines(results);
    ASSERT_EQ(got.size(), expected.size());
    const std::string tenPerfect = std::string(1, delimiter) + "10" + delimiter + swapSeparator("1.000", '.', fileSeparator);
    EXPECT_TRUE(got[kPerfectRows].ends_with(tenPerfect)) << got[kPerfectRows];
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "row " << i;
}

// Random rows typed into a fresh window, one after another.
std::vector<Cells> typedRows(char windowSeparator, unsigned seed, int count) {
    std::mt19937 random(seed);
    MainForm hand(windowSeparator);
    hand.form.FormShow();
    HandTyping typing(hand, random);
    std::vector<Cells> rows;
    for (int r = 0; r < count; ++r) rows.push_back(typing.typeRow(r, RowKind::Random));
    return rows;
}

// The parts of a workbook as xlsx_parts.py prints them.
std::string partsOf(const std::filesystem::path& file) {
    return outputOf("/usr/bin/python3 '" VORN_XLSX_PARTS_SCRIPT "' '" + file.string() + "'");
}

// Rows computed on many threads, in chunks of any size, give the bytes one thread gives: typed
// rows carry every value a row can leave to the next (flows and settings kept by empty cells, the
// reuse switch, Qd's minimum following Qs, ten recorded periods, faults of the set index), and
// chunks of a few rows put a boundary between every such pair. A table that fails part-way fails
// alike.
TEST_P(Exactness, EveryNumberOfThreadsWritesTheSameBytes) {
    const auto [windowSeparator, fileSeparator] = GetParam();
    const std::vector<Cells> rows = typedRows(windowSeparator, fileSeparator == ',' ? 5 : 55, 700);
    // The table, and the table with a fault in a cell: the first fault in the file is the one
    // reported, whichever step finds it.
    struct Cell {
        std::size_t row, column;
        const char* text;
    };
    const auto withCells = [&](std::initializer_list<Cell> cells) {
        std::vector<Cells> changed = rows;
        for (const Cell& c : cells) changed[c.row][c.column] = c.text;
        return tableOf(changed, fileSeparator);
    };
    const std::size_t firstSlot = 1 + kMeasuredFlows;  // after the label and the flows
    // More bad rows than are listed, in many chunks: each is reported, in the file's order.
    const auto withManyBadRows = [&] {
        std::vector<Cells> changed = rows;
        for (std::size_t r = 100; r < rows.size(); r += 24) changed[r][firstSlot] = "sete";
        return tableOf(changed, fileSeparator);
    };
    const struct {
        const char* name;
        std::string table;
        const char* said;  // in the messages
    } tables[]{
        {"valid", tableOf(rows, fileSeparator), ""},
        // A flow is entered before the slots of its row: its range is met first.
        {"Ve beyond its range", withCells({{650, firstSlot, "99"}, {650, 1, "999"}}),
         "vorn: Linha 652, coluna “Ve”: “999” fora do intervalo"},
        {"not a number before it", withCells({{650, 1, "999"}, {420, firstSlot, "sete"}}),
         "vorn: Linha 422, coluna “PH da Água (Entrada)”: “sete” não é um número.\n"},
        {"a stray quote before them", withCells({{650, 1, "999"}, {420, firstSlot, "sete"}, {300, firstSlot + 1, "1\"2"}}),
         "vorn: Linha 302: aspas mal fechadas"},
        {"many bad rows", withManyBadRows(), "linhas com erro.\nvorn: Nada foi gravado.\n"},
    };

    for (const auto& [name, bytes, said] : tables) {
        const auto table = write(std::string(name) + ".csv", bytes);
        for (const char* extension : {".csv", ".xlsx"}) {
            SCOPED_TRACE(std::string(name) + extension);
            const auto resultsOf = [&](BatchOptions options, std::string& messages) {
                const auto results = folder / ("results" + std::to_string(options.jobs) + extension);
                write(results.filename().string(), "previous");
                std::ostringstream out;
                const int status = runBatch(table, results, out, options);
                messages = out.str();
                const std::string written = std::string(extension) == ".csv" || contents(results) == "previous"
                                                ? contents(results)
                                                : partsOf(results);
                return std::to_string(status) + "\n" + written;
            };
            std::string oneMessages, manyMessages;
            const std::string one = resultsOf({.jobs = 1}, oneMessages);
            EXPECT_EQ(one.substr(0, 2), std::string(name) == "valid" ? "1\n" : "2\n") << oneMessages;
            EXPECT_NE(oneMessages.find(said), std::string::npos) << oneMessages;
            for (const BatchOptions many : {BatchOptions{.jobs = 8, .chunkRows = 3}, BatchOptions{.jobs = 3, .chunkRows = 64},
                                            BatchOptions{.jobs = 8}}) {
                EXPECT_EQ(resultsOf(many, manyMessages), one) << many.jobs << " threads, chunks of " << many.chunkRows;
                EXPECT_EQ(manyMessages, oneMessages);
            }
        }
    }
}

// Rows carried ahead in segments of any length settle to what carrying them in order gives (each
// row's carried values and error, and the state after them), whether the state the segments start
// from is the true one before the chunk before or a wrong one (the state the whole table leaves),
// and whether the rows of the chunk before help the guess or not.
TEST_P(Exactness, RowsCarriedAheadSettleAsCarriedInOrder) {
    const auto [windowSeparator, fileSeparator] = GetParam();
    std::vector<Cells> cells = typedRows(windowSeparator, fileSeparator == ',' ? 7 : 77, 300);
    for (const std::size_t r : {150, 151, 230}) cells[r][1] = "999";  // Ve beyond its range: an error of the carrying
    MeasurementReader reader(write("table.csv", tableOf(cells, fileSeparator)));
    std::vector<MeasurementRow> rows(cells.size());
    for (MeasurementRow& row : rows) ASSERT_TRUE(reader.next(row));
    MainForm window(reader.decimalSeparator());
    window.form.FormShow();

    // The first rows are the chunk before, carried in order; the rest the chunk.
    constexpr std::size_t kBefore = 100;
    const auto chunkOf = [&](std::size_t first, std::size_t last, std::size_t segmentRows) {
        ChunkWork w;
        w.prepare(last - first, segmentRows);
        for (std::size_t i = 0; i < w.count; ++i) w.rows[i].row = rows[first + i];
        return w;
    };
    const auto lookUpOf = [](const MeasurementEngine& engine, ChunkWork& w) {
        return [&engine, &w](std::size_t i) { engine.lookUp(w.rows[i]); };
    };
    MeasurementEngine inOrder(window, reader.decimalSeparator());
    const CarriedState start = inOrder.carried();
    ChunkWork before = chunkOf(0, kBefore, 0), expected = chunkOf(kBefore, rows.size(), 0);
    for (ChunkWork* w : {&before, &expected}) {
        const auto lookUp = lookUpOf(inOrder, *w);
        for (std::size_t i = 0; i < w->count; ++i) lookUp(i);
    }
    ASSERT_FALSE(before.carryInOrder(inOrder.carried(), 0, before.count));
    const CarriedState truthBeforeChunk = inOrder.carried();
    ASSERT_FALSE(expected.carryInOrder(inOrder.carried(), 0, expected.count));
    const CarriedState wrong = inOrder.carried();
    ASSERT_FALSE(wrong.matches(truthBeforeChunk.snapshot()));

    for (const std::size_t segmentRows : {1, 3, 20, 64, 200})
        for (const CarriedState* base : {&start, &wrong})
            for (const ChunkWork* helping : {static_cast<const ChunkWork*>(&before), static_cast<const ChunkWork*>(nullptr)}) {
                SCOPED_TRACE("segments of " + std::to_string(segmentRows) + (base == &wrong ? ", wrong start" : "") +
                             (helping ? "" : ", alone"));
                MeasurementEngine engine(window, reader.decimalSeparator());
                ChunkWork w = chunkOf(kBefore, rows.size(), segmentRows);
                const auto lookUp = lookUpOf(engine, w);
                for (std::size_t s = 0; s < w.segments.size(); ++s) lookUpAndCarryAhead(w, s, helping, *base, lookUp);
                CarriedState truth = truthBeforeChunk;
                ASSERT_FALSE(settle(w, truth));
                EXPECT_TRUE(truth.matches(wrong.snapshot()));
                for (std::size_t i = 0; i < w.count; ++i) {
                    ASSERT_EQ(w.errors[i], expected.errors[i]) << "row " << i;
                    if (!w.fine(i)) continue;
                    const IndexInputs &got = w.rows[i].inputs, &want = expected.rows[i].inputs;
                    ASSERT_EQ(std::tuple(got.Ve, got.Vs, got.Vr, got.Vd, got.Vf, got.Qd, got.reuse),
                              std::tuple(want.Ve, want.Vs, want.Vr, want.Vd, want.Vf, want.Qd, want.reuse))
                        << "row " << i;
                    ASSERT_EQ(w.rows[i].settings, expected.rows[i].settings) << "row " << i;
                }
            }
}

// Stopped (as Ctrl+C stops it), the batch writes nothing and leaves no temporary file.
TEST_F(MeasurementFolderTest, StoppedBatchLeavesTheResultsAsTheyWere) {
    std::string table = "Ve\n";
    for (int r = 0; r < 50; ++r) table += "20\n";
    const std::atomic<bool> stop{true};
    for (const char* name : {"results.csv", "results.xlsx"}) {
        const auto results = write(name, "previous");
        std::ostringstream messages;
        EXPECT_EQ(runBatch(write("table.csv", table), results, messages, {.jobs = 2, .stop = &stop, .chunkRows = 10}),
                  kBatchInterrupted);
        EXPECT_EQ(contents(results), "previous");
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file left: " << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(BothConventions, Exactness,
                         ::testing::Values(Convention{'.', ','}, Convention{',', '.'}));

}  // namespace
}  // namespace vorn::testing
