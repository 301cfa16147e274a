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
#include <optional>
#include <ostream>
#include <string>

#include "carry_ahead.h"
#include "chunk_work.h"
#include "measurement_engine.h"
#include "measurement_reader.h"
#include "csv_text.h"
#include "file_io.h"
#include "lane.h"
#include "text.h"
#include "worker_pool.h"
#include "xlsx_sheet.h"

namespace vorn {

namespace {

constexpr int kThreadsPerParsingThread = 5;
// A chunk's rows are carried ahead in this many segments at once, on the lookups' threads.
constexpr std::size_t kSegmentsPerChunk = 16;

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
    // The threads are shared between the lookups, which carry the rows ahead too, and the stages
    // after the carrying, two to one (measured on 15 cores); with one thread every step runs on
    // the calling thread, in turn, and the rows are carried in order.
    ChunkedBatch(MeasurementReader& reader, MeasurementEngine& engine, ResultsWriter& out, std::ostream& messages,
                 int jobs, std::size_t chunkRows, bool workbook)
        : reader_(reader), engine_(engine), out_(out), messages_(messages), lookUpPool_(jobs > 1 ? jobs * 2 / 3 : 1),
          pool_(jobs > 1 ? jobs - jobs * 2 / 3 : 1), together_(jobs > 1), chunkRows_(chunkRows), workbook_(workbook),
          segmentRows_(together_ ? std::max<std::size_t>(1, chunkRows / kSegmentsPerChunk) : 0) {
        if (!together_) return;
        reading_.emplace();
        finishing_.emplace();
    }

    // Every row of the file, a chunk at a time, each chunk in four steps: read; its cells checked
    // and looked up, and with more than one thread its rows carried ahead with their index (the
    // lookup threads, this one joining them once its own step is done); its rows carried in order,
    // or settled (this thread); the other stages and the writing (a finishing thread and its
    // pool). With more than one thread the four steps run at once, on four chunks in turn. A stop
    // between two chunks ends the run with false.
    bool run(const std::atomic<bool>* stop) {
        Chunk chunks[3];  // chunk i in chunks[i % 3], its work in works_[i % 3]
        for (Chunk& c : chunks) c.records.resize(chunkRows_);
        std::function<void(std::size_t)> lookUps[3];
        const auto startLookUp = [&](std::size_t i) {
            ChunkWork& w = works_[i % 3];
            w.prepare(chunks[i % 3].count, segmentRows_);
            lookUps[i % 3] = lookUpStage(chunks[i % 3], w, i > 0 ? &works_[(i - 1) % 3] : nullptr);
            if (segmentRows_ > 0)
                lookUpPool_.start(w.segments.size(), lookUps[i % 3], 1);
            else
                lookUpPool_.start(w.count, lookUps[i % 3]);
        };
        std::future<void> reading;  // of the chunk after the next
        std::future<std::exception_ptr> finishing;  // of the chunk before
        const auto read = [&](std::size_t i) {
            Chunk& chunk = chunks[i % 3];
            if (together_)
                reading = reading_->run([this, &chunk] { readChunk(reader_, chunk); });
            else
                readChunk(reader_, chunk);
        };
        // However the run ends, it waits for every step begun: no thread outlives its buffers.
        struct Settle {
            WorkerPool& lookUps;
            std::future<void>& reading;
            std::future<std::exception_ptr>& finishing;
            ~Settle() {
                lookUps.wait();
                if (reading.valid()) reading.wait();
                if (finishing.valid()) finishing.wait();
            }
        } settle{lookUpPool_, reading, finishing};
        // What the finishing of a chunk ends the run with, if it does.
        const auto finished = [&](std::exception_ptr failure, const ChunkWork& w) -> std::optional<bool> {
            if (failure) std::rethrow_exception(failure);
            if (w.readFailure) std::rethrow_exception(w.readFailure);
            if (w.last) return true;
            if (stop && stop->load()) return false;
            return std::nullopt;
        };

        readChunk(reader_, chunks[0]);
        startLookUp(0);
        if (!chunks[0].ended) read(1);
        for (std::size_t i = 0;; ++i) {
            Chunk& chunk = chunks[i % 3];
            ChunkWork& work = works_[i % 3];
            lookUpPool_.finish();
            work.last = chunk.ended;
            work.readFailure = chunk.failure;
            if (!chunk.ended) {
                if (reading.valid()) reading.wait();
                if (!chunks[(i + 1) % 3].ended) read(i + 2);  // into the buffer of chunk i - 1, looked up long ago
                startLookUp(i + 1);
            }
            const std::size_t carried = carry(work);
            if (finishing.valid())
                if (const auto end = finished(finishing.get(), works_[(i + 2) % 3])) return *end;
            if (together_) {
                finishing = finishing_->run([this, &work, carried] { return computeRest(work, carried); });
            } else if (const auto end = finished(computeRest(work, carried), work)) {
                return *end;
            }
            if (chunk.ended) {
                if (const auto end = finished(finishing.get(), work)) return *end;
            }
        }
    }

    bool withoutIndex() const { return withoutIndex_; }
    // The rows whose cells the form refuses, in the file's order: after the first, nothing is written.
    const BadRows& bad() const { return bad_; }

private:
    // The first stage, which needs nothing the rows before carry: the cells checked, the Z looked
    // up; with segments, each segment's rows are then carried ahead, from the true state as it
    // stands (before the chunk before this one).
    std::function<void(std::size_t)> lookUpStage(const Chunk& chunk, ChunkWork& w, const ChunkWork* before) {
        const auto lookUp = [this, &chunk, &w](std::size_t i) {
            w.failures[i] = nullptr;
            w.errors[i].clear();
            w.guarded(i, [&] {
                reader_.check(chunk.records[i], w.rows[i].row);
                engine_.lookUp(w.rows[i]);
            });
        };
        if (segmentRows_ == 0) return lookUp;
        base_ = engine_.carried();
        return [this, &w, before, lookUp](std::size_t s) { lookUpAndCarryAhead(w, s, before, *base_, lookUp); };
    }

    // The chunk's rows carried in order, up to the first that fails; how many, that one included.
    std::size_t carry(ChunkWork& w) {
        CarriedState& truth = engine_.carried();
        return (segmentRows_ > 0 ? settle(w, truth) : w.carryInOrder(truth, 0, w.count)).value_or(w.count);
    }

    // The carried rows through the other stages and out to the results; the failure that ends
    // the batch, if any, after the rows before it are written.
    std::exception_ptr computeRest(ChunkWork& w, std::size_t carried) {
        std::size_t n = carried;
        engine_.startRows();
        std::exception_ptr failure;
        if (n > 0 && w.failures[n - 1]) failure = w.failures[--n];
        rows_.resize(std::max(rows_.size(), n));
        const auto fine = [&](std::size_t i) { return w.fine(i); };
        if (segmentRows_ == 0)  // carried ahead, the rows have their index
            for (std::size_t i = 0; i < n; ++i)
                if (fine(i)) MeasurementEngine::index(w.rows[i]);
        // The rows' outcomes were written on other cores: the loops in order ask for each row's
        // eight rows ahead of its turn.
        const auto askAhead = [&](std::size_t i) {
            if (i + 8 >= n) return;
            const RowWork& ahead = w.rows[i + 8];
            __builtin_prefetch(&ahead.result.indexed, 1);
            __builtin_prefetch(&ahead.result.VORNt, 1);
            __builtin_prefetch(&ahead.period);
            __builtin_prefetch(&w.errors[i + 8]);
        };
        for (std::size_t i = 0; i < n; ++i) {
            askAhead(i);
            if (fine(i)) engine_.record(w.rows[i]);
        }
        pool_.forEach(n, [&](std::size_t i) {
            if (fine(i)) engine_.setIndex(w.rows[i]);
        });
        std::size_t firstBad = n;
        for (std::size_t i = 0; i < n; ++i) {
            askAhead(i);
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
            w.guarded(i, [&] {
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
    WorkerPool lookUpPool_;  // the first stage and the carrying ahead, of the chunk after the one carried
    WorkerPool pool_;        // the stages after the carrying, driven by the finishing thread
    bool together_;          // the steps of different chunks at once, on threads of their own
    std::optional<Lane> reading_, finishing_;  // those of the reading and of the finishing
    std::size_t chunkRows_;
    bool workbook_;
    std::size_t segmentRows_;  // rows carried ahead together, 0 for every row in order
    std::optional<CarriedState> base_;  // the true state that the segments of the chunk looked up start from
    ChunkWork works_[3];  // by chunk: looked up, carried, finished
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
        // One thread parses the table for every five that compute: fewer kept the others waiting
        // for rows, more took the cores they needed (measured on 15 cores).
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
