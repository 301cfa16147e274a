// Reads a table of measurements from a CSV file as it streams by (libcsv), row by row, in either
// convention: fields separated by ";" with a decimal comma, or by "," with a decimal point, as the
// header line shows (a ";" in it means the first). A byte-order mark, CRLF line ends and RFC 4180
// quoting are taken; rows whose every field is empty are skipped. A row's number is its line's
// (a quoted line break continues the row). Memory stays flat whatever the
// file's length: a field is at most kMaxFieldBytes long.
//
// Each row is checked as it is read: the number of fields, a number in every filled cell with
// the file's decimal separator and no thousands separator. An error is a MeasurementError that
// names the row, the column and the value. The ranges of the values are the form's to check.
#pragma once

#include <csv.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "measurement_error.h"
#include "measurement_row.h"
#include "posix_file.h"

namespace vorn {

inline constexpr std::size_t kMaxFieldBytes = 1 << 16;

class MeasurementReader {
public:
    // Opens the file (a regular file, at most maxBytes long when that is not 0) and reads its
    // header. A file that cannot be opened is a SessionError, a bad header a MeasurementError.
    explicit MeasurementReader(const std::filesystem::path& file, std::uintmax_t maxBytes = 0);
    MeasurementReader(const MeasurementReader&) = delete;
    MeasurementReader& operator=(const MeasurementReader&) = delete;

    char decimalSeparator() const { return decimalSeparator_; }
    char fieldSeparator() const { return fieldSeparator_; }
    bool hasLabels() const { return !columns_.empty() && columns_.front().kind == MeasurementColumn::Kind::Label; }

    // The next row, checked; false at the end of the file.
    bool next(MeasurementRow& row);

    // The same in two steps, so that rows can be checked on other threads: the next row's
    // fields (swapped into `record`), then its check, which only reads the reader.
    struct Record {
        std::vector<std::string> fields;
        std::size_t count = 0;  // fields met, also beyond those kept
        long number = 0;
    };
    bool nextRecord(Record& record);
    void check(const Record& record, MeasurementRow& row) const;

private:
    static void onField(void* text, std::size_t length, void* self);
    static void onRecordEnd(int terminator, void* self);

    // Feeds the parser until a record is complete; false at the end of the file.
    bool fill();
    void feed(const char* bytes, std::size_t length);
    [[noreturn]] void parseFailed();
    void readHeader();
    // The next record with a filled field, in ready_; nullptr at the end of the file.
    Record* nextFilled();

    // libcsv's parser, freed with its owner however the constructor ends.
    struct Parser {
        Parser();
        Parser(const Parser&) = delete;
        Parser& operator=(const Parser&) = delete;
        ~Parser() { csv_free(&state); }
        csv_parser state{};
    };

    std::filesystem::path file_;
    Descriptor fd_;
    Parser parser_;
    char fieldSeparator_ = ',';
    char decimalSeparator_ = '.';
    std::vector<MeasurementColumn> columns_;
    std::vector<std::string> headers_;
    std::string headBytes_;  // what was read to find the header line, not yet parsed
    Record building_;
    std::vector<Record> ready_;
    std::size_t readyCount_ = 0, readyNext_ = 0;
    long records_ = 0;
    int lastTerminator_ = 0;
    bool ended_ = false;
};

}  // namespace vorn
