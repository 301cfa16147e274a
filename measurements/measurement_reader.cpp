/*
 * Reads a table of measurements, CSV or workbook, into rows one at a time. Construction checks the
 * file, settles the encoding of a text file and reads the header, which fixes the separators and
 * columns for all that follows. Both formats then fill the same queue of records, ready_, between
 * readyNext_ and readyCount_: libcsv through its two callbacks, a workbook through takeSheetRow.
 * next() takes a record from the queue and has check() turn it into numbers, while nextRecord()
 * hands it over unchecked. An error in one row leaves the reader able to go on, but an
 * UnreadableTable does not.
 */
#include "measurement_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "csv_text.h"
#include "file_io.h"
#include "posix_file.h"
#include "table_encoding.h"
#include "text.h"
#include "xlsx_sheet.h"

namespace vorn {

namespace {

// More columns than any table of the window's inputs can have, a label column included.
constexpr std::size_t kMaxColumns = 64;
// 65536 bytes a read; a chunk may end inside a record, or hold many.
constexpr std::size_t kChunkBytes = 1 << 16;

// libcsv holds one field at a time in a buffer it grows; refusing to grow it past the cap bounds
// the memory a field without end could take.
void* cappedRealloc(void* block, std::size_t bytes) {
    // A refusal makes libcsv stop with CSV_ENOMEM, which parseFailed reports as a field that is
    // too long.
    return bytes > kMaxFieldBytes ? nullptr : std::realloc(block, bytes);
}

// A number as a value editor takes it from the keyboard: an optional sign, digits, at most one
// decimal separator.
bool plainNumber(std::string_view text, char separator) {
    // With a comma as separator, "-0,5", ",5" and "5," pass; "1.234,5", "1e3", a lone sign and an
    // empty text do not. At least one digit is required, on either side of the separator.
    std::size_t i = 0, digits = 0;
    const auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; isDigit(); ++i) ++digits;
    if (i < text.size() && text[i] == separator)
        for (++i; isDigit(); ++i) ++digits;
    return i == text.size() && digits > 0;
}

std::string fields(std::size_t n) { return std::to_string(n) + (n == 1 ? " campo" : " campos"); }

}  // namespace

MeasurementReader::Parser::Parser() {
    // The strict flags turn bad quoting, also a quote still open at the end of the file, into an
    // error. CSV_REPALL_NL reports empty lines too, which onRecordEnd needs for its numbering.
    if (csv_init(&state, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw SessionError("Memória insuficiente.");
    csv_set_realloc_func(&state, cappedRealloc);
}

// Non-blocking, so that a FIFO met here is refused instead of waited on.
MeasurementReader::MeasurementReader(const std::filesystem::path& file, std::uintmax_t maxBytes)
    : file_(file), fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    if (fd_.get() < 0) cannotOpen(file, fileErrorReason(errno));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read
    // even if the name is given to another meanwhile.
    if (::fstat(fd_.get(), &st) != 0) cannotOpen(file, fileErrorReason(errno));
    if (!S_ISREG(st.st_mode)) cannotOpen(file, notAFile(st.st_mode));
    device_ = st.st_dev;
    inode_ = st.st_ino;
    // A maxBytes of 0 sets no limit, and a file of exactly maxBytes is accepted.
    if (maxBytes != 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        cannotOpen(file, "tem mais de " + std::to_string(maxBytes / (1 << 20)) +
                             " MiB; uma tabela tão longa se calcula com vorn --batch");
    if (namesWorkbook(file))
        sheet_ = std::make_unique<XlsxRows>(fd_.get());
    else
        decideEncoding();
    // Done here so that separator, columns and notes are ready for the caller before any row is
    // asked for.
    readHeader();
}

// Compares device and inode, not names, so another path or a link to the open file is recognised.
// A path that cannot be examined counts as a different file.
bool MeasurementReader::reads(const std::filesystem::path& file) const {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

// Called by libcsv for each field. Fields past the header's width are counted but not stored, so
// check() can still name the real number while a very wide row takes no more memory. Before the
// columns are known, up to kMaxColumns are kept.
void MeasurementReader::onField(void* text, std::size_t length, void* self) {
    auto& reader = *static_cast<MeasurementReader*>(self);
    Record& r = reader.building_;
    const std::size_t kept = reader.columns_.empty() ? kMaxColumns : reader.columns_.size();
    if (r.count < kept) {
        // The strings of earlier records are reused, so those from `count` on may hold old text.
        if (r.fields.size() <= r.count) r.fields.emplace_back();
        r.fields[r.count].assign(text ? static_cast<const char*>(text) : "", length);
    }
    ++r.count;
}

void MeasurementReader::onRecordEnd(int terminator, void* self) {
    auto& reader = *static_cast<MeasurementReader*>(self);
    // Every line end is reported, so that an empty line counts as one; the LF of a CR LF that
    // ended a record is no line of its own.
    const bool lineFeedOfCrLf = reader.building_.count == 0 && terminator == '\n' && reader.lastTerminator_ == '\r';
    reader.lastTerminator_ = terminator;
    // In "a\r\n" the CR has already closed the record, so the LF is passed over; in "a\n\n" the
    // second LF is an empty record with a number of its own.
    if (lineFeedOfCrLf) return;
    // The header is number 1, and empty lines count, so messages agree with the lines of a file
    // whose fields contain no line breaks.
    reader.building_.number = ++reader.records_;
    // Swapping with a used record gives building_ its strings back, so after the first chunks few
    // new ones are needed.
    if (reader.readyCount_ < reader.ready_.size())
        std::swap(reader.building_, reader.ready_[reader.readyCount_]);
    else
        reader.ready_.push_back(std::move(reader.building_));
    ++reader.readyCount_;
    reader.building_.count = 0;
}

// Returns 0 at the end of the file; a read interrupted by a signal is made again.
ssize_t MeasurementReader::readBytes(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_.get(), buffer, size);
        if (n >= 0) return n;
        if (errno != EINTR) cannotOpen(file_, fileErrorReason(errno));
    }
}

void MeasurementReader::decideEncoding() {
    // Read through once, so that no row is taken before the whole file is known to be text.
    EncodingScan scan;
    char buffer[kChunkBytes];
    // Stops early once the scan has decided; otherwise the whole file is read.
    for (ssize_t n; !scan.decided() && (n = readBytes(buffer, sizeof buffer)) > 0;)
        scan.add(std::string_view(buffer, static_cast<std::size_t>(n)));
    const TableEncoding encoding = scan.result();
    // Back to the start, because the scan consumed the bytes that readHeader needs.
    if (::lseek(fd_.get(), 0, SEEK_SET) != 0) cannotOpen(file_, fileErrorReason(errno));
    conversion_.emplace(encoding);
    if (encoding == TableEncoding::Windows1252)
        notes_.push_back(quotedFileName(file_) + " não é UTF-8: lido como Windows-1252.");
}

// Adds the next chunk, converted, to the end of `text`, or returns false at the end of the file. A
// file with no line feed meets its end twice, in readHeader and again in fill, so finish() is then
// called twice.
bool MeasurementReader::readText(std::string& text) {
    char buffer[kChunkBytes];
    const ssize_t n = readBytes(buffer, sizeof buffer);
    if (n == 0) {
        conversion_->finish();
        return false;
    }
    conversion_->convert(std::string_view(buffer, static_cast<std::size_t>(n)), text);
    return true;
}

void MeasurementReader::parseFailed() {
    // The record being parsed has not been counted yet, hence the one added.
    const std::string place = "Linha " + std::to_string(records_ + 1) + ": ";
    if (csv_error(&parser_.state) == CSV_ENOMEM)
        throw UnreadableTable(place + "um campo passa de " + std::to_string(kMaxFieldBytes) + " bytes.");
    throw UnreadableTable(place + "aspas mal fechadas (um campo entre aspas tem as suas aspas dobradas).");
}

void MeasurementReader::feed(const char* bytes, std::size_t length) {
    // csv_parse returns how many bytes it took, and fewer than given means that it stopped at an
    // error.
    if (csv_parse(&parser_.state, bytes, length, onField, onRecordEnd, this) != length) parseFailed();
}

// Queues one workbook row in the form the CSV callbacks give, so the rest of the reader need not
// know the format.
void MeasurementReader::takeSheetRow() {
    const std::size_t kept = columns_.empty() ? kMaxColumns : columns_.size();
    if (!sheet_->next(sheetRow_, kept, kMaxFieldBytes)) {
        ended_ = true;
        return;
    }
    if (readyCount_ == ready_.size()) ready_.emplace_back();
    Record& r = ready_[readyCount_++];
    r.number = sheetRow_.number;
    // A short row is filled up with empty cells: under five columns, a row of width 3 counts as 5.
    // One of width 7 stays 7 with five cells stored, and check() refuses it.
    r.count = std::max(sheetRow_.width, columns_.size());
    r.fields.assign(std::max(sheetRow_.cells.size(), std::min(r.count, kept)), std::string());
    std::move(sheetRow_.cells.begin(), sheetRow_.cells.end(), r.fields.begin());
    r.problem = std::move(sheetRow_.problem);
}

// Reads until at least one record waits or the input ends; a chunk that holds only part of a long
// record leads to another read. Returns whether a record is there.
bool MeasurementReader::fill() {
    while (sheet_ && readyNext_ == readyCount_ && !ended_) takeSheetRow();
    while (readyNext_ == readyCount_ && !ended_) {
        text_.clear();
        if (!readText(text_)) {
            ended_ = true;
            // Ends the last record where the file has no final line end, so this call may still
            // queue one.
            if (csv_fini(&parser_.state, onField, onRecordEnd, this) != 0) parseFailed();
        } else {
            feed(text_.data(), text_.size());
        }
    }
    return readyNext_ < readyCount_;
}

// Chooses the delimiter before the parser sees any text, as records already split could not be
// split again.
void MeasurementReader::readHeader() {
    if (sheet_) return readColumns();  // a workbook's numbers have a point, whatever it shows
    // The header line decides the convention, so it is read before the parser sees a byte.
    while (headBytes_.find('\n') == std::string::npos && headBytes_.size() < kMaxFieldBytes)
        if (!readText(headBytes_)) break;
    // Left in place, the mark would become part of the first column's name, and no header would
    // match it.
    if (std::string_view(headBytes_).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        headBytes_.erase(0, kByteOrderMark.size());
    const std::string_view line = std::string_view(headBytes_).substr(0, headBytes_.find('\n'));
    // One semicolon in the first line selects semicolons with decimal commas; otherwise the
    // separators keep their initial values.
    if (line.find(';') != std::string_view::npos) {
        fieldSeparator_ = ';';
        decimalSeparator_ = ',';
    }
    csv_set_delim(&parser_.state, static_cast<unsigned char>(fieldSeparator_));
    // The bytes read so far may go well past the header, so this can queue many rows, which wait
    // behind it.
    feed(headBytes_.data(), headBytes_.size());
    headBytes_.clear();
    headBytes_.shrink_to_fit();
    readColumns();
}

// Takes the first record as the header. columns_ and headers_ grow together and share their
// positions with the fields of each later record.
void MeasurementReader::readColumns() {
    if (!fill()) throw UnreadableTable("O arquivo não tem cabeçalho: a primeira linha nomeia as colunas.");
    const Record& header = ready_[readyNext_++];
    if (header.count > kMaxColumns)
        throw UnreadableTable("Linha 1: " + std::to_string(header.count) + " colunas; uma tabela de medições tem " +
                               std::to_string(kMaxColumns) + " no máximo.");
    for (std::size_t i = 0; i < header.count; ++i) {
        const std::string name(trimmed(header.fields[i]));
        // Only the first position may name a label, so an empty header further on is refused.
        const auto column = columnForHeader(name, i == 0);
        if (!column)
            throw UnreadableTable("Linha 1, coluna " + std::to_string(i + 1) + ": " + quotedValue(name) +
                                   " não é o nome de nenhuma entrada (veja os nomes num modelo exportado).");
        if (column->kind != MeasurementColumn::Kind::Label &&
            std::find(columns_.begin(), columns_.end(), *column) != columns_.end())
            throw UnreadableTable("Linha 1: a coluna " + quotedValue(name) + " aparece duas vezes.");
        columns_.push_back(*column);
        headers_.push_back(name);
    }
}

// Returns the next record worth checking, or null at the end. The pointer is into the queue, so it
// must be used before the next call, which may refill it.
MeasurementReader::Record* MeasurementReader::nextFilled() {
    for (;;) {
        if (readyNext_ == readyCount_) {
            // Starts the queue over from the front, so its records and their strings are used
            // again.
            readyNext_ = readyCount_ = 0;
            if (!fill()) return nullptr;
        }
        Record& record = ready_[readyNext_++];
        const auto filled = [&](const std::string& f) { return !trimmed(f).empty(); };
        const std::size_t kept = std::min(record.count, record.fields.size());
        if (std::none_of(record.fields.begin(), record.fields.begin() + static_cast<std::ptrdiff_t>(kept), filled) &&
            record.count <= columns_.size() && record.problem.empty())
            continue;  // a row a spreadsheet left empty
        return &record;
    }
}

// The record is off the queue before it is checked, so after a MeasurementError the next call goes
// on with the following row.
bool MeasurementReader::next(MeasurementRow& row) {
    const Record* record = nextFilled();
    if (record) check(*record, row);
    return record != nullptr;
}

bool MeasurementReader::nextRecord(Record& record) {
    Record* filled = nextFilled();
    // The caller gets the record and the queue gets the caller's old one, whose strings serve a
    // later record.
    if (filled) std::swap(*filled, record);
    return filled != nullptr;
}

// Turns a record into a row, or throws at its first bad cell. It changes nothing in the reader,
// only `row`.
void MeasurementReader::check(const Record& record, MeasurementRow& row) const {
    if (!record.problem.empty()) throw MeasurementError("Linha " + std::to_string(record.number) + ": " + record.problem + ".");
    if (record.count != columns_.size())
        throw MeasurementError("Linha " + std::to_string(record.number) + ": " + fields(record.count) +
                               ", mas o cabeçalho tem " + fields(columns_.size()) + ".");
    row.record = record.number;
    row.label.clear();
    // Only the flags are reset; value and text may be left from an earlier row, so `present` must
    // be read first.
    for (auto& v : row.slots) v.present = false;
    for (auto& v : row.flows) v.present = false;
    const char otherSeparator = decimalSeparator_ == ',' ? '.' : ',';
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string_view text = trimmed(record.fields[i]);
        const MeasurementColumn& column = columns_[i];
        if (column.kind == MeasurementColumn::Kind::Label) {
            row.label.assign(text);
            continue;
        }
        MeasuredValue& v = column.kind == MeasurementColumn::Kind::Slot ? row.slots[column.index] : row.flows[column.index];
        // An empty cell is no error: it leaves the value absent, and the engine decides what that
        // means for a slot or a flow.
        if (text.empty()) continue;
        // A function, so that the text is put together only for a cell that fails.
        const auto place = [&] { return cellPlace(record.number, headers_[i]) + quotedValue(text); };
        if (!plainNumber(text, decimalSeparator_)) {
            // In a file with decimal commas, "1.5" or "1.234,5" gets this message, which tells the
            // user what to change; "abc" gets the plain one.
            if (text.find(otherSeparator) != std::string_view::npos)
                throw MeasurementError(place() + " tem um separador de milhar ou decimal que o arquivo não usa: " +
                                       "escreva o número sem separador de milhar, com \"" + std::string(1, decimalSeparator_) +
                                       "\" antes dos decimais.");
            throw MeasurementError(place() + " não é um número.");
        }
        const auto value = parseDouble(text, decimalSeparator_);
        if (!value) throw MeasurementError(place() + " não é um número que se possa representar.");
        // Set only once the number is parsed, so a cell that throws is never marked as present.
        v.present = true;
        v.value = *value;
        // The text is kept beside the number: the editors are given it to type, and the engine's
        // memo of Z is keyed by it.
        v.text.assign(text);
    }
}

}  // namespace vorn
