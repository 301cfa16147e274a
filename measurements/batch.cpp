#include "batch.h"

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "measurement_engine.h"
#include "measurement_reader.h"
#include "csv_text.h"
#include "file_io.h"
#include "text.h"
#include "xlsx_sheet.h"

namespace vorn {

namespace {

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

// Where the results go, a row at a time.
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;
    virtual void write(std::string_view label, const RowResult& r) = 0;
    virtual void commit() = 0;
};

class ResultsCsv : public ResultsWriter {
public:
    ResultsCsv(const std::filesystem::path& file, char delimiter, char separator)
        : file_(file), delimiter_(delimiter), separator_(separator) {
        line_ = kByteOrderMark;
        for (std::size_t i = 0; i < kResultHeaders.size(); ++i) {
            if (i > 0) line_ += delimiter_;
            line_ += kResultHeaders[i];
        }
        line_ += "\r\n";
        file_.write(line_);
    }

    void write(std::string_view label, const RowResult& r) override {
        line_.clear();
        appendCsvField(line_, formulaSafe(label), delimiter_);
        for (const Extended q : {r.Qe, r.Qs, r.Qr}) number(q);
        if (r.indexed) {
            for (const Extended v : {r.index.CAD, r.index.CAIe, r.index.CAIs, r.index.VORNi}) number(v);
        } else {
            line_.append(3, delimiter_);
            line_ += delimiter_;
            appendCsvField(line_, "Erro: " + r.error, delimiter_);
        }
        line_ += delimiter_;
        line_ += std::to_string(r.periods);
        line_ += delimiter_;
        if (!r.setFault.empty())
            appendCsvField(line_, r.setFault, delimiter_);
        else if (r.periods > 0)
            line_ += format3(r.VORNt, separator_);
        line_ += "\r\n";
        file_.write(line_);
    }

    void commit() override { file_.commit(); }

private:
    void number(Extended v) {
        line_ += delimiter_;
        line_ += format3(v, separator_);
    }

    FileReplacement file_;
    char delimiter_, separator_;
    std::string line_;
};

// A workbook whose numbers hold the values as the window shows them, three decimals; its labels
// are text cells whatever they begin with.
class ResultsXlsx : public ResultsWriter {
public:
    ResultsXlsx(const std::filesystem::path& file, long long rowsPerSheet)
        : file_(file),
          sheet_(file_.temporaryPath(), "Resultados", {kResultHeaders.begin(), kResultHeaders.end()}, true, rowsPerSheet) {}

    void write(std::string_view label, const RowResult& r) override {
        cells_.clear();
        text(std::string(label));
        for (const Extended q : {r.Qe, r.Qs, r.Qr}) number(q);
        if (r.indexed) {
            for (const Extended v : {r.index.CAD, r.index.CAIe, r.index.CAIs, r.index.VORNi}) number(v);
        } else {
            for (int i = 0; i < 3; ++i) text({});
            text("Erro: " + r.error);
        }
        cells_.emplace_back(std::in_place_type<WholeNumber>, WholeNumber{r.periods});
        if (!r.setFault.empty())
            text(r.setFault);
        else if (r.periods > 0)
            number(r.VORNt);
        else
            text({});
        sheet_.write(cells_);
    }

    void commit() override {
        if (const int error = sheet_.close()) file_.fail(error);
        file_.commit();
    }

private:
    void number(Extended v) { cells_.emplace_back(std::in_place_type<double>, *parseDouble(format3(v, '.'), '.')); }
    void text(std::string t) { cells_.emplace_back(std::in_place_type<std::string>, std::move(t)); }

    FileReplacement file_;
    SheetWriter sheet_;
    std::vector<SheetCell> cells_;
};

// The label a row's results carry; one that a workbook cannot hold as it is is the row's error.
std::string labelOf(const MeasurementReader& reader, const MeasurementRow& row, bool workbook) {
    if (!reader.hasLabels()) return std::to_string(row.record);
    if (workbook)
        if (const std::string problem = cellTextProblem(row.label); !problem.empty())
            throw MeasurementError(cellPlace(row.record, kLabelHeader) + "o rótulo " + problem + ".");
    return row.label;
}

}  // namespace

int runBatch(const std::filesystem::path& table, const std::filesystem::path& results, std::ostream& messages,
             long long rowsPerSheet) {
    try {
        MeasurementReader reader(table);
        if (reader.reads(results))
            throw SessionError("Os resultados não podem ser gravados em " + quotedFileName(results) +
                               ", que é a própria tabela lida: dê outro arquivo a --output.");
        for (const std::string& note : reader.notes()) messages << "vorn: " << note << std::endl;
        MainForm fresh(reader.decimalSeparator());
        fresh.form.FormShow();
        MeasurementEngine engine(fresh, reader.decimalSeparator());
        const bool workbook = namesWorkbook(results);
        std::unique_ptr<ResultsWriter> out;
        if (workbook)
            out = std::make_unique<ResultsXlsx>(results, rowsPerSheet);
        else
            out = std::make_unique<ResultsCsv>(results, reader.fieldSeparator(), reader.decimalSeparator());
        // After a bad row the rest are only checked, so that every bad row is reported at once.
        BadRows bad;
        MeasurementRow row;
        long rows = 0;
        bool withoutIndex = false;
        for (;;) {
            try {
                if (!reader.next(row)) break;
                const RowResult& r = engine.enter(row);
                withoutIndex = withoutIndex || !r.indexed || !r.setFault.empty();
                const std::string label = labelOf(reader, row, workbook);
                if (bad.empty()) out->write(label, r);
            } catch (const UnreadableTable&) {
                throw;
            } catch (const MeasurementError& e) {
                bad.add(e.what());
            }
            if (++rows % kBatchProgressRows == 0) messages << "vorn: " << rows << " linhas calculadas" << std::endl;
        }
        if (!bad.empty()) throw MeasurementError(bad.text() + "\nNada foi gravado.");
        out->commit();
        return withoutIndex ? kBatchRowsWithoutIndex : kBatchDone;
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

}  // namespace vorn
