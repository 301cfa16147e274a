#include "batch.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>

#include "measurement_engine.h"
#include "measurement_reader.h"
#include "csv_text.h"
#include "file_io.h"
#include "text.h"
#include "worker_pool.h"
#include "xlsx_sheet.h"

namespace vorn {

namespace {

constexpr int kThreadsPerParsingThread = 6;

constexpr std::array<const char*, 10> kResultHeaders{kLabelHeader, "Qe",   "Qs",    "Qr",       "CAD",
                                                     "CAIe",       "CAIs", "VORNi", "Períodos", "VORNt"};

// A label as a spreadsheet opening the CSV takes it for text: one that it would run as a formula
// (a first "=", "+", "-", "@", tab or carriage return, and not a number) gets a leading apostrophe.
std::string formulaSafe(std::string_view label) {
    if (label.empty() || std::string_view("=+-@\t\r").find(label.front()) == std::string_view::npos ||
        parseDouble(label, '.') || parseDouble(label, ','))
        return std::string(label);
    return "'" + std::string(label);
}

// A row of results made ready to be written: a CSV line or a workbook's cells.
struct FormattedRow {
    std::string line;
    std::vector<SheetCell> cells;
};

// Where the results go: rows are formatted on any thread, then written in order.
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;
    virtual void format(std::string_view label, const RowResult& r, FormattedRow& out) const = 0;
    virtual void write(const FormattedRow& row) = 0;
    virtual void commit() = 0;
};

class ResultsCsv : public ResultsWriter {
public:
    ResultsCsv(const std::filesystem::path& file, char delimiter, char separator)
        : file_(file), delimiter_(delimiter), separator_(separator) {
        std::string line(kByteOrderMark);
        for (std::size_t i = 0; i < kResultHeaders.size(); ++i) {
            if (i > 0) line += delimiter_;
            line += kResultHeaders[i];
        }
        line += "\r\n";
        file_.write(line);
    }

    void format(std::string_view label, const RowResult& r, FormattedRow& out) const override {
        std::string& line = out.line;
        line.clear();
        const auto number = [&](Extended v) {
            line += delimiter_;
            appendFixed(line, v, 3, separator_);
        };
        appendCsvField(line, formulaSafe(label), delimiter_);
        for (const Extended q : {r.Qe, r.Qs, r.Qr}) number(q);
        if (r.indexed) {
            for (const Extended v : {r.index.CAD, r.index.CAIe, r.index.CAIs, r.index.VORNi}) number(v);
        } else {
            line.append(3, delimiter_);
            line += delimiter_;
            appendCsvField(line, "Erro: " + r.error, delimiter_);
        }
        line += delimiter_;
        line += std::to_string(r.periods);
        line += delimiter_;
        if (!r.setFault.empty())
            appendCsvField(line, r.setFault, delimiter_);
        else if (r.periods > 0)
            appendFixed(line, r.VORNt, 3, separator_);
        line += "\r\n";
    }

    void write(const FormattedRow& row) override { file_.write(row.line); }
    void commit() override { file_.commit(); }

private:
    FileReplacement file_;
    char delimiter_, separator_;
};

// A workbook whose numbers hold the values as the window shows them, three decimals; its labels
// are text cells whatever they begin with.
class ResultsXlsx : public ResultsWriter {
public:
    ResultsXlsx(const std::filesystem::path& file, long long rowsPerSheet)
        : file_(file),
          sheet_(file_.temporaryPath(), "Resultados", {kResultHeaders.begin(), kResultHeaders.end()}, true, rowsPerSheet) {}

    void format(std::string_view label, const RowResult& r, FormattedRow& out) const override {
        std::vector<SheetCell>& cells = out.cells;
        cells.clear();
        const auto number = [&](Extended v) {
            cells.emplace_back(std::in_place_type<double>, *parseDouble(format3(v, '.'), '.'));
        };
        const auto text = [&](std::string t) { cells.emplace_back(std::in_place_type<std::string>, std::move(t)); };
        text(std::string(label));
        for (const Extended q : {r.Qe, r.Qs, r.Qr}) number(q);
        if (r.indexed) {
            for (const Extended v : {r.index.CAD, r.index.CAIe, r.index.CAIs, r.index.VORNi}) number(v);
        } else {
            for (int i = 0; i < 3; ++i) text({});
            text("Erro: " + r.error);
        }
        cells.emplace_back(std::in_place_type<WholeNumber>, WholeNumber{r.periods});
        if (!r.setFault.empty())
            text(r.setFault);
        else if (r.periods > 0)
            number(r.VORNt);
        else
            text({});
    }

    void write(const FormattedRow& row) override { sheet_.write(row.cells); }

    void commit() override {
        if (const int error = sheet_.close()) file_.fail(error);
        file_.commit();
    }

private:
    FileReplacement file_;
    SheetWriter sheet_;
};

// The label a row's results carry; one that a workbook cannot hold as it is is the row's error.
std::string labelOf(const MeasurementReader& reader, const MeasurementRow& row, bool workbook) {
    if (!reader.hasLabels()) return std::to_string(row.record);
    if (workbook)
        if (const std::string problem = cellTextProblem(row.label); !problem.empty())
            throw MeasurementError(cellPlace(row.record, kLabelHeader) + "o rótulo " + problem + ".");
    return row.label;
}

// Rows read ahead by another thread while the rows before them are computed.
struct Chunk {
    std::vector<MeasurementReader::Record> records;
    std::size_t count = 0;
    bool ended = false;            // the file ends after these rows
    std::exception_ptr failure;   // what ended the reading after these rows, if it failed
};

void readChunk(MeasurementReader& reader, Chunk& chunk) {
    chunk.count = 0;
    chunk.ended = false;
    chunk.failure = nullptr;
    try {
        while (chunk.count < chunk.records.size()) {
            if (!reader.nextRecord(chunk.records[chunk.count])) {
                chunk.ended = true;
                return;
            }
            ++chunk.count;
        }
    } catch (...) {
        chunk.failure = std::current_exception();
        chunk.ended = true;
    }
}

class ChunkedBatch {
public:
    ChunkedBatch(MeasurementReader& reader, MeasurementEngine& engine, ResultsWriter& out, std::ostream& messages,
                 int jobs, std::size_t chunkRows, bool workbook)
        : reader_(reader), engine_(engine), out_(out), messages_(messages), pool_(jobs), chunkRows_(chunkRows),
          workbook_(workbook) {}

    // Every row of the file, a chunk at a time. With more than one thread the chunk after the next
    // is read, and the next one's rows looked up by the other threads, while a chunk's rows are
    // carried in order. A stop between two chunks ends the run with false.
    bool run(const std::atomic<bool>* stop) {
        Chunk chunks[3];
        for (Chunk& c : chunks) c.records.resize(chunkRows_);
        Chunk* current = &chunks[0];
        Chunk* next = &chunks[1];
        Chunk* ahead = &chunks[2];
        ChunkWork* work = &works_[0];
        ChunkWork* nextWork = &works_[1];
        readChunk(reader_, *current);
        const std::function<void(std::size_t)> firstLookUp = lookUpStage(*current, *work);
        prepare(*work, current->count);
        pool_.forEach(current->count, firstLookUp);
        if (!current->ended) readChunk(reader_, *next);
        for (;;) {
            std::future<void> reading;
            const bool more = !current->ended;
            if (more && !next->ended) {
                if (pool_.threads() > 1)
                    reading = std::async(std::launch::async, [this, ahead] { readChunk(reader_, *ahead); });
                else
                    readChunk(reader_, *ahead);
            }
            std::function<void(std::size_t)> lookUpNext;
            if (more) {
                prepare(*nextWork, next->count);
                lookUpNext = lookUpStage(*next, *nextWork);
                pool_.start(next->count, lookUpNext);
            }
            const std::size_t carried = carry(*work, current->count);
            pool_.wait();
            const std::exception_ptr failure = computeRest(*work, carried);
            if (reading.valid()) reading.wait();
            if (failure) std::rethrow_exception(failure);
            if (current->failure) std::rethrow_exception(current->failure);
            if (current->ended) return true;
            if (stop && stop->load()) return false;
            std::swap(work, nextWork);
            Chunk* done = current;
            current = next;
            next = ahead;
            ahead = done;
        }
    }

    bool withoutIndex() const { return withoutIndex_; }
    // The rows whose cells the form refuses, in the file's order: after the first, nothing is written.
    const BadRows& bad() const { return bad_; }

private:
    // What the stages make of a chunk's rows, by row of the chunk.
    struct ChunkWork {
        std::vector<RowWork> rows;
        std::vector<std::exception_ptr> failures;
        std::vector<std::string> errors;  // its cells' error, "" for none
        bool fine(std::size_t i) const { return errors[i].empty(); }
    };

    static void prepare(ChunkWork& w, std::size_t n) {
        w.rows.resize(std::max(w.rows.size(), n));
        w.failures.assign(n, nullptr);
        w.errors.assign(n, std::string());
    }

    // A step of row i: a MeasurementError is the row's error, which ends its way through the
    // stages; any other failure ends the batch after the rows before it.
    template <class Step>
    static void guarded(ChunkWork& w, std::size_t i, Step step) {
        try {
            step();
        } catch (const MeasurementError& e) {
            w.errors[i] = e.what();
        } catch (...) {
            w.failures[i] = std::current_exception();
        }
    }

    // The first stage, which needs nothing the rows before carry: the cells checked, the Z looked up.
    std::function<void(std::size_t)> lookUpStage(const Chunk& chunk, ChunkWork& w) {
        return [this, &chunk, &w](std::size_t i) {
            guarded(w, i, [&] {
                reader_.check(chunk.records[i], w.rows[i].row);
                engine_.lookUp(w.rows[i]);
            });
        };
    }

    // The rows carried in order; the rows that go on, up to the first failure.
    std::size_t carry(ChunkWork& w, std::size_t n) {
        engine_.startRows();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 8 < n) MeasurementEngine::prefetchCarried(w.rows[i + 8]);
            if (!w.failures[i] && w.fine(i)) guarded(w, i, [&] { engine_.carry(w.rows[i]); });
            if (w.failures[i]) return i + 1;
        }
        return n;
    }

    // The carried rows through the other stages and out to the results; the failure that ends
    // the batch, if any, after the rows before it are written.
    std::exception_ptr computeRest(ChunkWork& w, std::size_t carried) {
        std::size_t n = carried;
        std::exception_ptr failure;
        if (n > 0 && w.failures[n - 1]) failure = w.failures[--n];
        rows_.resize(std::max(rows_.size(), n));
        const auto fine = [&](std::size_t i) { return w.fine(i); };
        pool_.forEach(n, [&](std::size_t i) {
            if (fine(i)) MeasurementEngine::index(w.rows[i]);
        });
        for (std::size_t i = 0; i < n; ++i)
            if (fine(i)) engine_.record(w.rows[i]);
        pool_.forEach(n, [&](std::size_t i) {
            if (fine(i)) engine_.setIndex(w.rows[i]);
        });
        std::size_t firstBad = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (!fine(i)) {
                firstBad = std::min(firstBad, i);
                continue;
            }
            engine_.carrySetIndex(w.rows[i]);
            const RowResult& r = w.rows[i].result;
            withoutIndex_ = withoutIndex_ || !r.indexed || !r.setFault.empty();
        }
        // Rows after a bad one are only checked: their results are never written.
        const bool writing = bad_.empty();
        pool_.forEach(n, [&](std::size_t i) {
            if (!fine(i)) return;
            guarded(w, i, [&] {
                const std::string label = labelOf(reader_, w.rows[i].row, workbook_);
                if (writing && i < firstBad) out_.format(label, w.rows[i].result, rows_[i]);
            });
        });
        for (std::size_t i = 0; i < n; ++i) {
            if (w.failures[i]) return w.failures[i];
            if (!fine(i))
                bad_.add(std::move(w.errors[i]));
            else if (bad_.empty())
                out_.write(rows_[i]);
            // One write for the whole line, so that a reader never sees half of it.
            if (++rowsDone_ % kBatchProgressRows == 0)
                messages_ << ("vorn: " + std::to_string(rowsDone_) + " linhas calculadas\n") << std::flush;
        }
        return failure;
    }

    MeasurementReader& reader_;
    MeasurementEngine& engine_;
    ResultsWriter& out_;
    std::ostream& messages_;
    WorkerPool pool_;
    std::size_t chunkRows_;
    bool workbook_;
    ChunkWork works_[2];  // the chunk carried and the next one, looked up meanwhile
    std::vector<FormattedRow> rows_;
    BadRows bad_;
    long rowsDone_ = 0;
    bool withoutIndex_ = false;
};

std::atomic<bool> interrupted{false};
volatile std::sig_atomic_t interruptingSignal = 0;

extern "C" void onInterrupt(int signal) {
    interruptingSignal = signal;
    interrupted = true;
}

}  // namespace

int runBatch(const std::filesystem::path& table, const std::filesystem::path& results, std::ostream& messages,
             const BatchOptions& options) {
    try {
        MeasurementReader reader(table);
        if (reader.reads(results))
            throw SessionError("Os resultados não podem ser gravados em " + quotedFileName(results) +
                               ", que é a própria tabela lida: dê outro arquivo a --output.");
        for (const std::string& note : reader.notes()) messages << "vorn: " << note << std::endl;
        const int jobs = options.jobs > 0 ? options.jobs : hardwareThreads();
        // The reading keeps up with the rows of about six threads on a thread of its own: more
        // threads parsing take the others' cores (measured on 15 cores).
        reader.parseOnThreads(std::max(1, jobs / kThreadsPerParsingThread));
        MainForm fresh(reader.decimalSeparator());
        fresh.form.FormShow();
        MeasurementEngine engine(fresh, reader.decimalSeparator());
        const bool workbook = namesWorkbook(results);
        std::unique_ptr<ResultsWriter> out;
        if (workbook)
            out = std::make_unique<ResultsXlsx>(results, options.rowsPerSheet);
        else
            out = std::make_unique<ResultsCsv>(results, reader.fieldSeparator(), reader.decimalSeparator());
        // After a bad row the rest are only checked, so that every bad row is reported at once.
        ChunkedBatch batch(reader, engine, *out, messages, jobs,
                           options.chunkRows > 0 ? options.chunkRows : kBatchChunkRows, workbook);
        if (!batch.run(options.stop)) return kBatchInterrupted;
        if (!batch.bad().empty()) throw MeasurementError(batch.bad().text() + "\nNada foi gravado.");
        out->commit();
        return batch.withoutIndex() ? kBatchRowsWithoutIndex : kBatchDone;
    } catch (const std::exception& e) {
        std::string text = e.what();
        for (std::size_t start = 0; start <= text.size();) {  // each line of the message as its own
            const std::size_t end = std::min(text.find('\n', start), text.size());
            messages << "vorn: " << std::string_view(text).substr(start, end - start) << '\n';
            start = end + 1;
        }
        messages.flush();
        return kBatchUnreadable;
    }
}

int runBatchUntilInterrupted(const std::filesystem::path& table, const std::filesystem::path& results,
                             std::ostream& messages, int jobs) {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    struct sigaction previousInt {}, previousTerm {};
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
    const int status = runBatch(table, results, messages, {.jobs = jobs, .stop = &interrupted});
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    if (status == kBatchInterrupted) {
        messages << "vorn: interrompido; " << quotedFileName(results) << " ficou como estava." << std::endl;
        const int signal = interruptingSignal;
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return status;
}

}  // namespace vorn
