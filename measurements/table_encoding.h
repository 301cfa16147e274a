// The encodings in which spreadsheets save tables as text: UTF-8 (with or without its byte-order
// mark), Windows-1252 (what a spreadsheet on Windows saves in Portuguese by default) and UTF-16
// with its byte-order mark. A table is decided on by all its bytes, then read converted to UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

enum class TableEncoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };

// Looks at a file's bytes chunk by chunk, from its start. result() is the encoding to read it in;
// a file in none of them is an UnreadableTable saying which encoding it seems to be in.
class EncodingScan {
public:
    void add(std::string_view bytes);
    // Whether the rest of the file is still worth reading: UTF-16 is known by its first bytes.
    bool decided() const { return utf16_; }
    TableEncoding result() const;

private:
    void scanFirst(std::string_view bytes);

    std::uint64_t seen_ = 0;  // bytes
    long line_ = 1;
    bool utf16_ = false, littleEndian_ = false, markedUtf8_ = false;
    // UTF-8: the continuation bytes the current character still needs, and the first one's range.
    int pending_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
    long firstInvalidLine_ = 0;
    int undefinedIn1252_ = -1;  // a byte Windows-1252 leaves undefined, and its line
    long undefinedLine_ = 0;
};

// Converts a table's bytes to UTF-8 as they stream by; an invalid UTF-16 sequence is an
// UnreadableTable.
class Utf8Conversion {
public:
    explicit Utf8Conversion(TableEncoding encoding) : encoding_(encoding) {}
    void convert(std::string_view bytes, std::string& out);
    void finish();  // the end of the file: nothing may be left half-read

private:
    void appendUnit(unsigned unit, std::string& out);

    TableEncoding encoding_;
    std::string carry_;       // a UTF-16 unit's first byte
    unsigned highSurrogate_ = 0;
    bool started_ = false;    // the byte-order mark is behind
};

}  // namespace vorn
