#include "table_encoding.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>

#include "byte_order_mark.h"
#include "measurement_error.h"

namespace vorn {

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F (0: none); the others are Latin-1's.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

[[noreturn]] void refuse(const std::string& why) {
    throw UnreadableTable("A tabela " + why + ": salve-a como CSV UTF-8 ou como pasta de trabalho .xlsx.");
}

bool startsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// The end of the run of ASCII bytes from `next`, its line feeds added to `lines`: sixteen bytes at
// a time while they are all ASCII (SSE2, which every x86-64 processor has).
const char* skipAscii(const char* next, const char* end, long& lines) {
    const __m128i lineFeed = _mm_set1_epi8('\n');
    __m128i counts = _mm_setzero_si128();  // line feeds met at each of the 16 places, at most 255
    const auto addCounts = [&] {
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());  // two sums of eight places
        lines += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
        counts = _mm_setzero_si128();
    };
    for (int blocks = 1; end - next >= 16; next += 16, ++blocks) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
        if (_mm_movemask_epi8(bytes) != 0) break;
        counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lineFeed));  // a match is -1
        if (blocks % 255 == 0) addCounts();
    }
    addCounts();
    for (; next != end && static_cast<unsigned char>(*next) < 0x80; ++next) lines += *next == '\n';
    return next;
}

}  // namespace

void EncodingScan::scanFirst(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (startsWith(bytes, "\xFF\xFE\0\0"sv) || startsWith(bytes, "\0\0\xFE\xFF"sv)) refuse("parece estar em UTF-32");
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        utf16_ = true;
        littleEndian_ = bytes[0] == '\xFF';
        return;
    }
    if (startsWith(bytes, "PK\x03\x04")) refuse("parece ser um arquivo ZIP (uma pasta de trabalho .xlsx com outro nome?)");
    if (startsWith(bytes, "\xD0\xCF\x11\xE0")) refuse("parece ser uma pasta de trabalho antiga do Excel (.xls)");
    if (startsWith(bytes, "%PDF")) refuse("parece ser um PDF");
    markedUtf8_ = startsWith(bytes, kByteOrderMark);
    // Text has no NUL bytes, or a stray one that its row is refused for.
    std::size_t even = 0, odd = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 ? odd : even);
    // UTF-16 without its mark has NUL in most bytes of one parity (Latin text) and few of the other.
    if (4 * (even + odd) >= bytes.size() && (even + odd) > 0) {
        if (5 * std::max(even, odd) >= 2 * bytes.size() && 10 * std::min(even, odd) < bytes.size())
            refuse(std::string("parece estar em UTF-16 ") + (odd > even ? "little-endian" : "big-endian") +
                   " sem a marca de ordem dos bytes (BOM)");
        refuse("parece ser um arquivo binário, não uma tabela de texto");
    }
}

void EncodingScan::add(std::string_view bytes) {
    if (seen_ == 0 && !bytes.empty()) scanFirst(bytes);
    seen_ += bytes.size();
    if (utf16_) return;
    for (const char* next = bytes.data(); next != bytes.data() + bytes.size();) {
        // Outside a character (or once the text is known not to be UTF-8), a run of ASCII bytes
        // only counts its lines: most of a table, taken without looking at each byte in turn.
        if (pending_ == 0 || firstInvalidLine_ != 0) {
            next = skipAscii(next, bytes.data() + bytes.size(), line_);
            if (next == bytes.data() + bytes.size()) break;
        }
        const auto b = static_cast<unsigned char>(*next++);
        if (b == '\n') ++line_;  // a line feed is never part of a character: it ends one that is cut
        if (b >= 0x80 && b <= 0x9F && kWindows1252High[b - 0x80] == 0 && undefinedIn1252_ < 0) {
            undefinedIn1252_ = b;
            undefinedLine_ = line_;
        }
        if (firstInvalidLine_ != 0) continue;
        if (pending_ > 0) {
            if (b < low_ || b > high_) {
                firstInvalidLine_ = b == '\n' ? line_ - 1 : line_;
                continue;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            continue;
        }
        if (b < 0x80) continue;
        // The first byte decides the length and the range of the next byte: no overlong forms,
        // no surrogates, nothing past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            pending_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending_ = 2;
            if (b == 0xE0) low_ = 0xA0;
            if (b == 0xED) high_ = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending_ = 3;
            if (b == 0xF0) low_ = 0x90;
            if (b == 0xF4) high_ = 0x8F;
        } else {
            firstInvalidLine_ = line_;
        }
    }
}

TableEncoding EncodingScan::result() const {
    if (utf16_) return littleEndian_ ? TableEncoding::Utf16LittleEndian : TableEncoding::Utf16BigEndian;
    const long invalidLine = firstInvalidLine_ != 0 ? firstInvalidLine_ : (pending_ > 0 ? line_ : 0);
    if (invalidLine == 0) return TableEncoding::Utf8;
    if (markedUtf8_)
        refuse("tem a marca do UTF-8, mas a linha " + std::to_string(invalidLine) + " não é UTF-8");
    if (undefinedIn1252_ >= 0) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        refuse(std::string("não é UTF-8 nem Windows-1252 (o byte 0x") + kHex[undefinedIn1252_ >> 4] +
               kHex[undefinedIn1252_ & 0xF] + ", na linha " + std::to_string(undefinedLine_) +
               ", não é um caractere no Windows-1252): parece estar noutra codificação, como a do DOS (CP 850)");
    }
    return TableEncoding::Windows1252;
}

void Utf8Conversion::appendUnit(unsigned unit, std::string& out) {
    if (!started_) {
        started_ = true;
        if (unit == 0xFEFF) return;  // the byte-order mark
    }
    if (highSurrogate_ != 0) {
        if (unit < 0xDC00 || unit > 0xDFFF) throw UnreadableTable("A tabela não é UTF-16 válido: um par substituto incompleto.");
        appendUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00), out);
        highSurrogate_ = 0;
        return;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) throw UnreadableTable("A tabela não é UTF-16 válido: um par substituto incompleto.");
    appendUtf8(unit, out);
}

void Utf8Conversion::convert(std::string_view bytes, std::string& out) {
    switch (encoding_) {
    case TableEncoding::Utf8: out.append(bytes); return;
    case TableEncoding::Windows1252:
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            appendUtf8(b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : b, out);
        }
        return;
    case TableEncoding::Utf16LittleEndian:
    case TableEncoding::Utf16BigEndian: {
        const bool little = encoding_ == TableEncoding::Utf16LittleEndian;
        std::size_t i = 0;
        const auto byte = [&](std::size_t k) -> unsigned {
            return static_cast<unsigned char>(k < carry_.size() ? carry_[k] : bytes[k - carry_.size()]);
        };
        const std::size_t total = carry_.size() + bytes.size();
        for (; i + 1 < total; i += 2) {
            const unsigned first = byte(i), second = byte(i + 1);
            appendUnit(little ? first | (second << 8) : (first << 8) | second, out);
        }
        std::string rest = i < total ? std::string(1, static_cast<char>(byte(i))) : std::string();
        carry_ = std::move(rest);
        return;
    }
    }
}

void Utf8Conversion::finish() {
    if (!carry_.empty() || highSurrogate_ != 0)
        throw UnreadableTable("A tabela não é UTF-16 válido: o arquivo acaba no meio de um caractere.");
}

}  // namespace vorn
