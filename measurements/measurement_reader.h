// Reads a table of measurements from a CSV file as it streams by (libcsv), row by row, in either
// convention: fields separated by ";" with a decimal comma, or by "," with a decimal point, as the
// header line shows (a ";" in it means the first). The text is UTF-8, Windows-1252 or UTF-16 (see
// table_encoding.h). A file named ".xlsx" is a workbook instead, whose first sheet is read (see
// xlsx_rows.h) with the decimal point; its rows are numbered as the sheet numbers them. A byte-order mark, CRLF line ends and RFC 4180 quoting are taken; rows whose every field is empty are skipped. A row's number is its line's
// (a quoted line break continues the row). Memory stays flat whatever the
// file's length: a field is at most kMaxFieldBytes long. A reader given threads parses the text
// after the header in pieces cut where rows begin, one parser to a piece, and gives the same rows.
//
// Each row is checked as it is read: the number of fields, a number in every filled cell with
// the file's decimal separator and no thousands separator. An error is a MeasurementError that
// names the row, the column and the value, after which the next rows can still be read; a table
// that cannot be read further (its header, its quoting) is an UnreadableTable. The ranges of the
// values are the form's to check.
#pragma once

#include <csv.h>
#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measurement_error.h"
#include "measurement_row.h"
#include "posix_file.h"
#include "table_encoding.h"
#include "worker_pool.h"
#include "xlsx_rows.h"

namespace vorn {

inline constexpr std::size_t kMaxFieldBytes = 1 << 16;
// The text a thread parses at a time when the reader has threads.
inline constexpr std::size_t kPieceBytes = 1 << 17;

class MeasurementReader {
public:
    // Opens the file (a regular file, at most maxBytes long when that is not 0) and reads its
    // header. A file that cannot be opened is a SessionError, a bad header a MeasurementError.
    explicit MeasurementReader(const std::filesystem::path& file, std::uintmax_t maxBytes = 0);
    ~MeasurementReader();
    MeasurementReader(const MeasurementReader&) = delete;
    MeasurementReader& operator=(const MeasurementReader&) = delete;

    char decimalSeparator() const { return decimalSeparator_; }
    char fieldSeparator() const { return fieldSeparator_; }
    bool hasLabels() const { return !columns_.empty() && columns_.front().kind == MeasurementColumn::Kind::Label; }
    // What the reading made of the file that its user should know, each said once.
    const std::vector<std::string>& notes() const { return notes_; }
    // Whether `file` names the file being read (the same device and inode, through links too).
    bool reads(const std::filesystem::path& file) const;

    // Parses a CSV table's rows on `threads` threads (the caller's among them), `pieceBytes` of
    // text to each at a time; a workbook's stay on the caller's.
    void parseOnThreads(int threads, std::size_t pieceBytes = kPieceBytes);

    // The next row, checked; false at the end of the file. A failure that ends the reading comes
    // after every row before it.
    bool next(MeasurementRow& row);

    // The same in two steps, so that rows can be checked on other threads: the next row's
    // fields (swapped into `record`), then its check, which only reads the reader.
    struct Record {
        // The fields kept, one after another in one text: one copy for each, no string of its own.
        std::string text;
        std::vector<std::size_t> ends;  // where each kept field ends in `text`
        std::size_t count = 0;  // fields met, also beyond those kept
        long number = 0;
        std::string problem;  // a workbook's cell without a value to take

        std::size_t kept() const { return ends.size(); }
        std::string_view field(std::size_t i) const {
            const std::size_t start = i == 0 ? 0 : ends[i - 1];
            return std::string_view(text).substr(start, ends[i] - start);
        }
        void keep(std::string_view field) {
            text.append(field);
            ends.push_back(text.size());
        }
        void clear() {
            text.clear();
            ends.clear();
            count = 0;
        }
    };
    bool nextRecord(Record& record);
    void check(const Record& record, MeasurementRow& row) const;

private:
    // What libcsv's callbacks build of a text: its records in order (the first `kept` fields of
    // each), numbered from 1 by the rows ended in it.
    struct Records {
        std::vector<Record> list;
        std::size_t count = 0;  // list[0, count) complete
        Record building;
        std::size_t kept = 0;
        long numbered = 0;   // rows ended: the number of the last
        long lineEnds = 0;   // every line end met outside quotes, the LF of a CR LF too
        int lastTerminator = 0;
        Record& add();        // a place for the next record, at list[count++]
        static void onField(void* text, std::size_t length, void* self);
        static void onRecordEnd(int terminator, void* self);
    };
    struct Piece;

    ssize_t readBytes(char* buffer, std::size_t size);
    void decideEncoding();
    // The next chunk of the file, converted to UTF-8 and appended; false at its end.
    bool readText(std::string& text);
    // Feeds the parser until a record is complete; false at the end of the file.
    bool fill();
    void parseText();    // the next text, on the caller's parser
    void parsePieces();  // the next texts, in pieces on the threads
    // The rest of the text on the caller's parser, which a piece could not be parsed apart from.
    void parseRestInOrder(std::size_t from, bool atEnd);
    void feed(const char* bytes, std::size_t length);
    [[noreturn]] void parseFailed();
    void readHeader();
    void readColumns();
    void takeSheetRow();
    // The next record with a filled field (or a workbook cell's problem), in ready_; nullptr at
    // the end of the file.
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
    dev_t device_ = 0;
    ino_t inode_ = 0;
    Parser parser_;
    std::optional<Utf8Conversion> conversion_;
    std::unique_ptr<XlsxRows> sheet_;  // a workbook's first sheet instead of CSV
    SheetRow sheetRow_;
    std::string text_;  // the chunk being parsed
    char fieldSeparator_ = ',';
    char decimalSeparator_ = '.';
    std::vector<MeasurementColumn> columns_;
    std::vector<std::string> headers_;
    std::string headBytes_;  // what was read to find the header line, not yet parsed
    Records ready_;  // the records parsed and not yet taken, from readyNext_
    std::size_t readyNext_ = 0;
    bool ended_ = false;
    std::exception_ptr failure_;  // what ended the reading, met after the records before it
    // Parsing in pieces: once the caller's parser has ended a row at the end of a text, the text
    // after it (`pending_`) is cut into pieces where rows begin.
    std::unique_ptr<WorkerPool> pool_;
    std::size_t pieceBytes_ = kPieceBytes;
    bool inPieces_ = false;
    std::string pending_;
    std::vector<std::unique_ptr<Piece>> pieces_;
    std::vector<std::string> notes_;
};

}  // namespace vorn
