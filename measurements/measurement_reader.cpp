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
    if (::fstat(fd_.get(), &st) != 0) cannotOpen(file, fileErrorReason(errno));
    if (!S_ISREG(st.st_mode)) cannotOpen(file, notAFile(st.st_mode));
    device_ = st.st_dev;
    inode_ = st.st_ino;
    if (maxBytes != 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        cannotOpen(file, "tem mais de " + std::to_string(maxBytes / (1 << 20)) +
                             " MiB; uma tabela tão longa se calcula com vorn --batch");
    ready_.kept = kMaxColumns;  // until the header says how many columns a row has
    if (namesWorkbook(file))
        sheet_ = std::make_unique<XlsxRows>(fd_.get());
    else
        decideEncoding();
    readHeader();
}

MeasurementReader::~MeasurementReader() = default;

void MeasurementReader::parseOnThreads(int threads, std::size_t pieceBytes) {
    if (sheet_) return;
    pool_ = std::make_unique<WorkerPool>(std::max(threads, 1));
    pieceBytes_ = std::max<std::size_t>(pieceBytes, 1);
}

// Compares device and inode, not names, so another path or a link to the open file is recognised.
// A path that cannot be examined counts as a different file.
bool MeasurementReader::reads(const std::filesystem::path& file) const {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

MeasurementReader::Record& MeasurementReader::Records::add() {
    if (count == list.size()) list.emplace_back();
    return list[count++];
}

void MeasurementReader::Records::onField(void* text, std::size_t length, void* self) {
    auto& records = *static_cast<Records*>(self);
    Record& r = records.building;
    if (r.count < records.kept) r.keep(std::string_view(text ? static_cast<const char*>(text) : "", length));
    ++r.count;
}

void MeasurementReader::Records::onRecordEnd(int terminator, void* self) {
    auto& records = *static_cast<Records*>(self);
    ++records.lineEnds;
    // Every line end is reported, so that an empty line counts as one; the LF of a CR LF that
    // ended a record is no line of its own.
    const bool lineFeedOfCrLf = records.building.count == 0 && terminator == '\n' && records.lastTerminator == '\r';
    records.lastTerminator = terminator;
    if (lineFeedOfCrLf) return;
    records.building.number = ++records.numbered;
    std::swap(records.building, records.add());
    records.building.clear();
}

// A piece of the text after the header, parsed on a thread by a parser of its own from a row's
// start: it stands apart when its parser ends a row with its last byte (or ends with the file).
struct MeasurementReader::Piece {
    Parser parser;
    Records records;
    char delimiter = ',';
    bool apart = false;

    void parse(std::string_view text, bool last) {
        if (text.find('"') == std::string_view::npos && splitWithoutQuotes(text, last)) {
            apart = true;
            return;
        }
        restart();
        const auto parsed = [&](std::string_view bytes) {
            return csv_parse(&parser.state, bytes.data(), bytes.size(), Records::onField, Records::onRecordEnd, &records) ==
                   bytes.size();
        };
        if (last) {
            apart = parsed(text) && csv_fini(&parser.state, Records::onField, Records::onRecordEnd, &records) == 0;
            return;
        }
        apart = parsed(text.substr(0, text.size() - 1));
        const long before = records.lineEnds;
        apart = apart && parsed(text.substr(text.size() - 1)) && records.lineEnds != before;
    }

private:
    void restart() {
        records.count = 0;
        records.numbered = records.lineEnds = 0;
        records.lastTerminator = 0;
        records.building.clear();
    }

    // Text without quotes split as libcsv splits it, a field at a time instead of a byte: blanks
    // (spaces and tabs) before a field skipped and after it dropped, every CR and every LF a line
    // end (one outside a row an empty one), a delimiter or a line end after a delimiter an empty
    // field, the file's end the end of a row begun. False for a field that may reach libcsv's limit,
    // which libcsv itself then meets.
    bool splitWithoutQuotes(std::string_view text, bool last) {
        restart();
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
        const std::size_t n = text.size();
        bool rowBegun = false, fieldOpen = false;  // rowBegun: after a delimiter; fieldOpen: a field at the end
        for (std::size_t i = 0; i < n;) {
            const char c = text[i];
            if (blank(c)) {
                ++i;
            } else if (lineEnd(c)) {
                if (rowBegun) Records::onField(nullptr, 0, &records);
                Records::onRecordEnd(static_cast<unsigned char>(c), &records);
                rowBegun = false;
                ++i;
            } else if (c == delimiter) {
                Records::onField(nullptr, 0, &records);
                rowBegun = true;
                ++i;
            } else {
                std::size_t end = i;
                while (end < n && text[end] != delimiter && !lineEnd(text[end])) ++end;
                if (end - i >= kMaxFieldBytes - 1) return false;
                std::size_t kept = end;
                while (blank(text[kept - 1])) --kept;
                Records::onField(const_cast<char*>(text.data() + i), kept - i, &records);
                if (end == n) {
                    fieldOpen = true;
                    rowBegun = false;
                    break;
                }
                rowBegun = text[end] == delimiter;
                if (!rowBegun) Records::onRecordEnd(static_cast<unsigned char>(text[end]), &records);
                i = end + 1;
            }
        }
        if (!last) return !rowBegun && !fieldOpen;  // a row ended with the piece's last byte
        if (rowBegun) Records::onField(nullptr, 0, &records);
        if (rowBegun || fieldOpen) Records::onRecordEnd(-1, &records);
        return true;
    }
};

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
    const std::string place = "Linha " + std::to_string(ready_.numbered + 1) + ": ";
    if (csv_error(&parser_.state) == CSV_ENOMEM)
        throw UnreadableTable(place + "um campo passa de " + std::to_string(kMaxFieldBytes) + " bytes.");
    throw UnreadableTable(place + "aspas mal fechadas (um campo entre aspas tem as suas aspas dobradas).");
}

void MeasurementReader::feed(const char* bytes, std::size_t length) {
    if (csv_parse(&parser_.state, bytes, length, Records::onField, Records::onRecordEnd, &ready_) != length) parseFailed();
}

void MeasurementReader::takeSheetRow() {
    const std::size_t kept = columns_.empty() ? kMaxColumns : columns_.size();
    if (!sheet_->next(sheetRow_, kept, kMaxFieldBytes)) {
        ended_ = true;
        return;
    }
    Record& r = ready_.add();
    r.clear();
    r.number = sheetRow_.number;
    r.count = std::max(sheetRow_.width, columns_.size());
    const std::size_t fields = std::max(sheetRow_.cells.size(), std::min(r.count, kept));
    for (std::size_t i = 0; i < fields; ++i) r.keep(i < sheetRow_.cells.size() ? sheetRow_.cells[i] : std::string_view());
    r.problem = std::move(sheetRow_.problem);
}

bool MeasurementReader::fill() {
    while (readyNext_ == ready_.count && !ended_) {
        try {
            if (sheet_)
                takeSheetRow();
            else if (inPieces_)
                parsePieces();
            else
                parseText();
        } catch (...) {
            failure_ = std::current_exception();
            ended_ = true;
        }
    }
    if (readyNext_ == ready_.count && failure_) std::rethrow_exception(failure_);
    return readyNext_ < ready_.count;
}

void MeasurementReader::parseText() {
    text_.clear();
    if (!headBytes_.empty()) {
        std::swap(text_, headBytes_);  // what followed the header in the first text read
    } else if (!readText(text_)) {
        ended_ = true;
        if (csv_fini(&parser_.state, Records::onField, Records::onRecordEnd, &ready_) != 0) parseFailed();
        return;
    }
    if (!pool_) return feed(text_.data(), text_.size());
    // The pieces begin where this parser ends a row with an LF.
    for (std::size_t fed = 0, lineEnd; (lineEnd = text_.find('\n', fed)) != std::string::npos; fed = lineEnd + 1) {
        feed(text_.data() + fed, lineEnd - fed);
        const long before = ready_.lineEnds;  // the LF alone: a CR before it ends a row too
        feed(text_.data() + lineEnd, 1);
        if (ready_.lineEnds != before) {
            inPieces_ = true;
            pending_.assign(text_, lineEnd + 1);
            return;
        }
        if (lineEnd + 1 == text_.size()) return;
    }
    const std::size_t fed = text_.rfind('\n') + 1;  // 0 without one
    feed(text_.data() + fed, text_.size() - fed);
}

namespace {

// Where the first line ending at or after `target` outside quotes ends (after its LF), in a text
// that begins a row at `from`; npos where there is none.
std::size_t rowEndAfter(std::string_view text, std::size_t from, std::size_t target) {
    bool quoted = false;
    for (std::size_t p = from;;) {
        const std::size_t quote = text.find('"', p);
        if (!quoted) {
            const std::size_t lineEnd = text.find('\n', std::max(p, target));
            if (lineEnd == std::string_view::npos) return lineEnd;
            if (quote == std::string_view::npos || lineEnd < quote) return lineEnd + 1;
        } else if (quote == std::string_view::npos) {
            return quote;
        }
        quoted = !quoted;
        p = quote + 1;
    }
}

// A row longer than this never waits for its end to be cut from the rest: the text goes to one
// parser instead.
constexpr std::size_t kLongestPiece = std::size_t{1} << 24;

}  // namespace

void MeasurementReader::parsePieces() {
    // Enough text for every thread, cut where rows end; at the file's end the rest is a piece too.
    bool atEnd = false;
    std::exception_ptr readFailure;
    std::vector<std::size_t> ends;
    for (std::size_t wanted = pieceBytes_ * static_cast<std::size_t>(pool_->threads());; wanted *= 2) {
        try {
            while (!atEnd && pending_.size() < wanted) atEnd = !readText(pending_);
        } catch (...) {
            readFailure = std::current_exception();  // after the rows of the text read before it
        }
        ends.clear();
        for (std::size_t start = 0, end; (end = rowEndAfter(pending_, start, start + pieceBytes_)) != std::string::npos; start = end)
            ends.push_back(end);
        const bool last = atEnd && !readFailure;
        if (last && (ends.empty() || ends.back() < pending_.size())) ends.push_back(pending_.size());
        if (!ends.empty() || readFailure || atEnd) break;
        if (pending_.size() >= kLongestPiece) return parseRestInOrder(0, false);
    }
    const bool last = atEnd && !readFailure;
    while (pieces_.size() < ends.size()) {
        pieces_.push_back(std::make_unique<Piece>());
        pieces_.back()->delimiter = fieldSeparator_;
        csv_set_delim(&pieces_.back()->parser.state, static_cast<unsigned char>(fieldSeparator_));
    }
    pool_->forEach(
        ends.size(),
        [&](std::size_t i) {
            const std::size_t start = i == 0 ? 0 : ends[i - 1];
            Piece& piece = *pieces_[i];
            piece.records.kept = ready_.kept;
            piece.parse(std::string_view(pending_).substr(start, ends[i] - start), last && i + 1 == ends.size());
        },
        1);
    std::size_t taken = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        Records& records = pieces_[i]->records;
        if (!pieces_[i]->apart) {
            parseRestInOrder(taken, last);
            if (readFailure) std::rethrow_exception(readFailure);
            return;
        }
        for (std::size_t r = 0; r < records.count; ++r) {
            Record& record = ready_.add();
            std::swap(record, records.list[r]);
            record.number += ready_.numbered;
        }
        ready_.numbered += records.numbered;
        taken = ends[i];
    }
    pending_.erase(0, taken);
    if (readFailure) {
        parseRestInOrder(0, false);
        std::rethrow_exception(readFailure);
    }
    ended_ = last;
}

void MeasurementReader::parseRestInOrder(std::size_t from, bool atEnd) {
    // The caller's parser stands at the start of the row at `from`: every piece before it ended one.
    inPieces_ = false;
    pool_.reset();
    const std::string rest = pending_.substr(from);
    pending_.clear();
    pending_.shrink_to_fit();
    feed(rest.data(), rest.size());
    if (atEnd) {
        ended_ = true;
        if (csv_fini(&parser_.state, Records::onField, Records::onRecordEnd, &ready_) != 0) parseFailed();
    }
}

void MeasurementReader::readHeader() {
    if (sheet_) return readColumns();  // a workbook's numbers have a point, whatever it shows
    // The header line decides the convention, so it is read before the parser sees a byte.
    while (headBytes_.find('\n') == std::string::npos && headBytes_.size() < kMaxFieldBytes)
        if (!readText(headBytes_)) break;
    if (std::string_view(headBytes_).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        headBytes_.erase(0, kByteOrderMark.size());
    const std::string_view line = std::string_view(headBytes_).substr(0, headBytes_.find('\n'));
    if (line.find(';') != std::string_view::npos) {
        fieldSeparator_ = ';';
        decimalSeparator_ = ',';
    }
    csv_set_delim(&parser_.state, static_cast<unsigned char>(fieldSeparator_));
    // The header row alone, up to the LF that ends it: the rest is parsed as any later text is.
    std::size_t fed = 0;
    for (std::size_t lineEnd; ready_.count == 0 && (lineEnd = headBytes_.find('\n', fed)) != std::string::npos; fed = lineEnd + 1)
        feed(headBytes_.data() + fed, lineEnd + 1 - fed);
    if (ready_.count == 0) {
        feed(headBytes_.data() + fed, headBytes_.size() - fed);
        fed = headBytes_.size();
    }
    headBytes_.erase(0, fed);
    readColumns();
}

void MeasurementReader::readColumns() {
    if (!fill()) throw UnreadableTable("O arquivo não tem cabeçalho: a primeira linha nomeia as colunas.");
    const Record& header = ready_.list[readyNext_++];
    if (header.count > kMaxColumns)
        throw UnreadableTable("Linha 1: " + std::to_string(header.count) + " colunas; uma tabela de medições tem " +
                               std::to_string(kMaxColumns) + " no máximo.");
    for (std::size_t i = 0; i < header.count; ++i) {
        const std::string name(trimmed(header.field(i)));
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
    ready_.kept = columns_.size();
}

MeasurementReader::Record* MeasurementReader::nextFilled() {
    for (;;) {
        if (readyNext_ == ready_.count) {
            readyNext_ = ready_.count = 0;
            if (!fill()) return nullptr;
        }
        Record& record = ready_.list[readyNext_++];
        bool blank = true;
        for (std::size_t i = 0, kept = std::min(record.count, record.kept()); blank && i < kept; ++i)
            blank = trimmed(record.field(i)).empty();
        if (blank && record.count <= columns_.size() && record.problem.empty())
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

void MeasurementReader::check(const Record& record, MeasurementRow& row) const {
    if (!record.problem.empty()) throw MeasurementError("Linha " + std::to_string(record.number) + ": " + record.problem + ".");
    if (record.count != columns_.size())
        throw MeasurementError("Linha " + std::to_string(record.number) + ": " + fields(record.count) +
                               ", mas o cabeçalho tem " + fields(columns_.size()) + ".");
    row.record = record.number;
    row.label.clear();
    for (auto& v : row.slots) v.present = false;
    for (auto& v : row.flows) v.present = false;
    const char otherSeparator = decimalSeparator_ == ',' ? '.' : ',';
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string_view text = trimmed(record.field(i));
        const MeasurementColumn& column = columns_[i];
        if (column.kind == MeasurementColumn::Kind::Label) {
            row.label.assign(text);
            continue;
        }
        MeasuredValue& v = column.kind == MeasurementColumn::Kind::Slot ? row.slots[column.index] : row.flows[column.index];
        if (text.empty()) continue;
        if (const auto plain = parsePlainDecimal(text, decimalSeparator_)) {  // as most cells are written
            v.present = true;
            v.value = *plain;
            v.text.assign(text);
            continue;
        }
        const auto place = [&] { return cellPlace(record.number, headers_[i]) + quotedValue(text); };
        if (!plainNumber(text, decimalSeparator_)) {
            if (text.find(otherSeparator) != std::string_view::npos)
                throw MeasurementError(place() + " tem um separador de milhar ou decimal que o arquivo não usa: " +
                                       "escreva o número sem separador de milhar, com \"" + std::string(1, decimalSeparator_) +
                                       "\" antes dos decimais.");
            throw MeasurementError(place() + " não é um número.");
        }
        const auto value = parseDouble(text, decimalSeparator_);
        if (!value) throw MeasurementError(place() + " não é um número que se possa representar.");
        v.present = true;
        v.value = *value;
        v.text.assign(text);
    }
}

}  // namespace vorn
