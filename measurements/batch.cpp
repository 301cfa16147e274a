#include "batch.h"

#include <csv.h>

#include <array>
#include <ostream>
#include <string>

#include "measurement_engine.h"
#include "measurement_reader.h"
#include "replaced_file.h"
#include "text.h"

namespace vorn {

namespace {

constexpr std::array<const char*, 10> kResultHeaders{kLabelHeader, "Qe",   "Qs",    "Qr",       "CAD",
                                                     "CAIe",       "CAIs", "VORNi", "Períodos", "VORNt"};

// A CSV field, between quotes where it holds the delimiter, a quote or a line break.
void appendField(std::string& line, std::string_view text, char delimiter) {
    if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string_view::npos) {
        line += text;
        return;
    }
    std::string quoted(2 * text.size() + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    line += quoted;
}

class ResultsCsv {
public:
    ResultsCsv(const std::filesystem::path& file, char delimiter, char separator)
        : file_(file), delimiter_(delimiter), separator_(separator) {
        line_ = "\xEF\xBB\xBF";  // spreadsheets read the UTF-8 by it
        for (std::size_t i = 0; i < kResultHeaders.size(); ++i) {
            if (i > 0) line_ += delimiter_;
            line_ += kResultHeaders[i];
        }
        line_ += "\r\n";
        file_.write(line_);
    }

    void write(std::string_view label, const RowResult& r) {
        line_.clear();
        appendField(line_, label, delimiter_);
        for (const Extended q : {r.Qe, r.Qs, r.Qr}) number(q);
        if (r.indexed) {
            for (const Extended v : {r.index.CAD, r.index.CAIe, r.index.CAIs, r.index.VORNi}) number(v);
        } else {
            line_.append(3, delimiter_);
            line_ += delimiter_;
            appendField(line_, "Erro: " + r.error, delimiter_);
        }
        line_ += delimiter_;
        line_ += std::to_string(r.periods);
        line_ += delimiter_;
        if (!r.setFault.empty())
            appendField(line_, r.setFault, delimiter_);
        else if (r.periods > 0)
            line_ += format3(r.VORNt, separator_);
        line_ += "\r\n";
        file_.write(line_);
    }

    void commit() { file_.commit(); }

private:
    void number(Extended v) {
        line_ += delimiter_;
        line_ += format3(v, separator_);
    }

    ReplacedFile file_;
    char delimiter_, separator_;
    std::string line_;
};

}  // namespace

int runBatch(const std::filesystem::path& table, const std::filesystem::path& results, std::ostream& messages) {
    try {
        MeasurementReader reader(table);
        MainForm fresh(reader.decimalSeparator());
        fresh.form.FormShow();
        MeasurementEngine engine(fresh, reader.decimalSeparator());
        ResultsCsv out(results, reader.fieldSeparator(), reader.decimalSeparator());
        MeasurementRow row;
        long rows = 0;
        bool withoutIndex = false;
        while (reader.next(row)) {
            const RowResult& r = engine.enter(row);
            withoutIndex = withoutIndex || !r.indexed || !r.setFault.empty();
            out.write(reader.hasLabels() ? row.label : std::to_string(row.record), r);
            if (++rows % kBatchProgressRows == 0) messages << "vorn: " << rows << " linhas calculadas" << std::endl;
        }
        out.commit();
        return withoutIndex ? kBatchRowsWithoutIndex : kBatchDone;
    } catch (const std::exception& e) {
        messages << "vorn: " << e.what() << std::endl;
        return kBatchUnreadable;
    }
}

}  // namespace vorn
