// Reading tables of measurements: both conventions, the header's columns, and a table of bad files,
// each refused with the row, the column and the value.
#include <sys/stat.h>

#include <random>

#include "measurement_fixture.h"
#include "measurement_reader.h"

namespace vorn::testing {
namespace {

using Reader = MeasurementFolderTest;

// Drains one reader into a vector. A refusal in the constructor or in next() passes through to the
// caller and the rows gathered so far are lost with it, which is what the refusal tests count on.
std::vector<MeasurementRow> readAll(const std::filesystem::path& file) {
    MeasurementReader reader(file);
    std::vector<MeasurementRow> rows;
    for (MeasurementRow row; reader.next(row);) rows.push_back(row);
    return rows;
}

// Slot indexes into kSlots by header.
std::size_t slotIndex(std::string_view header) {
    // The false says that this is not the first column, so the header has to name an entry and not
    // the label.
    const auto column = columnForHeader(header, false);
    EXPECT_TRUE(column && column->kind == MeasurementColumn::Kind::Slot) << header;
    // EXPECT_TRUE records a failure but does not return, so an unknown header falls back to index
    // 0 here instead of dereferencing an empty optional.
    return column ? column->index : 0;
}

// The two texts differ in byte-order mark, line ends, delimiter, decimal sign and the label's
// header, and one set of expectations covers both. The quoted label holds a semicolon, which is
// the delimiter in the first text and plain text in the second.
TEST_F(Reader, BothConventionsGiveTheSameRows) {
    const char* comma = "\xEF\xBB\xBFRótulo;Ve;PH da Água (Saída);Vr\r\n\"jan; 1\";12,5;7,25;\r\n;;;\r\nfev;;-0,5;0\r\n";
    const char* point = "Data,Ve,PH da Água (Saída),Vr\n\"jan; 1\",12.5,7.25,\n\nfev,,-0.5,0\n";
    for (const auto* bytes : {comma, point}) {
        const auto rows = readAll(write("t.csv", bytes));
        ASSERT_EQ(rows.size(), 2u) << bytes;
        const std::size_t ph = slotIndex("PH da Água (Saída)");
        EXPECT_EQ(rows[0].label, "jan; 1");
        EXPECT_EQ(rows[0].record, 2);
        EXPECT_EQ(rows[0].flow(Flow::Ve).value, 12.5);
        EXPECT_EQ(rows[0].slots[ph].value, 7.25);
        // Vr is empty in this row, so it has no reuse. The last row gives Vr as 0 and does: a zero
        // that is written down counts as present.
        EXPECT_FALSE(rows[0].reuse());
        EXPECT_FALSE(rows[0].flow(Flow::Vs).present);  // a column the table lacks
        // The header is record 1 and "jan; 1" record 2. Record 3 is ";;;" in one text and a bare
        // line end in the other, so "fev" has to come out as 4 in both.
        EXPECT_EQ(rows[1].record, 4);  // the empty row is skipped, and counted
        EXPECT_FALSE(rows[1].flow(Flow::Ve).present);
        EXPECT_EQ(rows[1].slots[ph].value, -0.5);
        EXPECT_TRUE(rows[1].reuse());
    }
}

TEST_F(Reader, EveryHeaderOfTheWrittenTableNamesItsColumn) {
    for (const auto& column : writtenColumns()) {
        // The added blanks show that a header is matched without those around it. The flag is true
        // just for the label's column, since the label's header is accepted in first place and
        // refused elsewhere.
        const auto found = columnForHeader(std::string("  ") + std::string(headerOf(column)) + " ", column.kind == MeasurementColumn::Kind::Label);
        ASSERT_TRUE(found) << headerOf(column);
        EXPECT_EQ(*found, column);
    }
}

// A file refused for its encoding or format. The bytes are a std::string because several cases
// contain zero bytes, and the message is a fragment to be found in the error's text, not the whole
// of it.
struct BadBytes {
    const char* what;
    std::string bytes;
    const char* message;
};

// Like BadBytes, but for a table whose text can be decoded and whose header or rows break a rule.
struct BadTable {
    const char* what;
    std::string bytes;
    std::string message;
};

TEST_F(Reader, BadTablesAreRefusedWithRowColumnAndValue) {
    // Too long to be quoted whole: the expected message cuts the value short with an ellipsis.
    const std::string longNumber(40, '7');
    const std::vector<BadTable> table{
        {"unknown header", "Ve;Vazão\n1;2\n", "Linha 1, coluna 2: “Vazão” não é o nome de nenhuma entrada"},
        {"label header not first", "Ve,Data\n1,x\n", "Linha 1, coluna 2: “Data” não é o nome"},
        {"header twice", "Ve;Vs;Ve\n1;1;1\n", "Linha 1: a coluna “Ve” aparece duas vezes."},
        {"no header", "", "O arquivo não tem cabeçalho"},
        {"too few fields", "Ve;Vs\n1;1\n2\n", "Linha 3: 1 campo, mas o cabeçalho tem 2 campos."},
        {"too many fields", "Ve,Vs\n1,1,1\n", "Linha 2: 3 campos, mas o cabeçalho tem 2 campos."},
        {"not a number", "Rótulo;Vd\nx;dez\n", "Linha 2, coluna “Vd”: “dez” não é um número."},
        {"exponent", "Vd\n1e3\n", "Linha 2, coluna “Vd”: “1e3” não é um número."},
        {"thousands in a comma table", "Vd;Vf\n1.000,5;10\n", "Linha 2, coluna “Vd”: “1.000,5” tem um separador de milhar"},
        {"thousands in a point table", "Vd,Vf\n\"1,000.5\",10\n", "Linha 2, coluna “Vd”: “1,000.5” tem um separador de milhar"},
        {"decimal point in a comma table", "Vd;Vf\n10.5;10\n", "“10.5” tem um separador de milhar ou decimal que o arquivo não usa"},
        {"long value shortened", "Vd;Vf\n" + longNumber + "x;1\n", "“777777777777777777777777…” não é um número."},
        {"unclosed quote", "Ve,Vs\n\"1,2\n", "Linha 2: aspas mal fechadas"},
        {"quote inside a field", "Ve,Vs\n1\"2\"3,4\n", "Linha 2: aspas mal fechadas"},
        {"field without end", "Rótulo,Ve\n\"" + std::string(2 * kMaxFieldBytes, 'x') + "\",1\n", "Linha 2: um campo passa de 65536 bytes."},
    };
    for (const auto& bad : table) {
        const auto file = write("bad.csv", bad.bytes);
        try {
            readAll(file);
            ADD_FAILURE() << bad.what << ": read";
        } catch (const MeasurementError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << bad.what << ": " << e.what();
        }
    }
}

// UTF-16 text with its byte-order mark, each character two bytes in the order given.
std::string utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes;
    // The mark goes through the same loop as the text, so its bytes show the order: FF FE for
    // little-endian, FE FF for big-endian.
    for (const char16_t unit : std::u16string(u"\uFEFF") + std::u16string(text)) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces build a string of these two characters; parentheses would mean a count and a
        // fill character. "V" is 0x0056, so it becomes 56 00 little-endian and 00 56 big-endian.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST_F(Reader, TheEncodingsSpreadsheetsSaveInAreRead) {
    // The labels are expected in UTF-8 whatever the file's encoding. Byte 0x96 is an en dash in
    // Windows-1252, and U+1D11E takes two UTF-16 units, D834 DD1E, which have to be joined into
    // one character.
    const struct {
        const char* what;
        std::string bytes;
        const char* label;
        bool noted;  // "lido como Windows-1252"
    } cases[]{
        {"UTF-8", "Rótulo;Ve\njoão – 1;20\n", "joão – 1", false},
        {"UTF-8 with its mark", "\xEF\xBB\xBFRótulo;Ve\njoão – 1;20\n", "joão – 1", false},
        {"Windows-1252", "R\xF3tulo;Ve\njo\xE3o \x96 1;20\n", "joão – 1", true},
        {"UTF-16 little-endian", utf16(u"Rótulo;Ve\r\njoão \U0001D11E;20\r\n", true), "joão 𝄞", false},
        {"UTF-16 big-endian", utf16(u"Rótulo;Ve\njoão;20", false), "joão", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = write("t.csv", c.bytes);
        MeasurementReader reader(file);
        MeasurementRow row;
        ASSERT_TRUE(reader.next(row));
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.flow(Flow::Ve).value, 20);
        EXPECT_FALSE(reader.next(row));
        // Compared once the reader has reached the end, and as a whole list: the Windows-1252 file
        // gives exactly one note, the others none.
        EXPECT_EQ(reader.notes(), c.noted ? std::vector<std::string>{"“t.csv” não é UTF-8: lido como Windows-1252."}
                                          : std::vector<std::string>{});
    }
}

TEST_F(Reader, OtherEncodingsAreRefusedByWhatTheySeemToBe) {
    using namespace std::string_literals;
    // Drops the two bytes of the mark, leaving text that can be recognised only by its pattern of
    // zero bytes.
    const std::string utf16NoMark = utf16(u"Ve\n20\n", true).substr(2);
    const BadBytes cases[]{
        {"UTF-32", "\xFF\xFE\0\0V\0\0\0"s, "A tabela parece estar em UTF-32: salve-a como CSV UTF-8 ou como pasta de trabalho .xlsx."},
        {"UTF-16 without its mark", utf16NoMark, "parece estar em UTF-16 little-endian sem a marca de ordem dos bytes"},
        {"a workbook named .csv", "PK\x03\x04\x14\0\0\0"s, "parece ser um arquivo ZIP"},
        {"an old workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s, "parece ser uma pasta de trabalho antiga do Excel (.xls)"},
        {"binary", "Ve\n\x01\0\x02\0\0\x07\0\0"s, "parece ser um arquivo binário"},
        {"marked UTF-8 that is not", "\xEF\xBB\xBFVe\n20\n\xE3\n", "tem a marca do UTF-8, mas a linha 3 não é UTF-8"},
        {"not UTF-8 after many lines", "\xEF\xBB\xBFVe\n" + std::string(5000, '\n') + "20\n\xE3\n",
         "tem a marca do UTF-8, mas a linha 5003 não é UTF-8"},
        {"neither UTF-8 nor Windows-1252", "R\xA2tulo;Ve\nx\x81;20\n", "o byte 0x81, na linha 2, não é um caractere no Windows-1252"},
        {"UTF-16 cut in a character", utf16(u"Ve\n20\n", true) + "\x32", "o arquivo acaba no meio de um caractere"},
        {"UTF-16 with a lone surrogate", utf16(u"Ve\n\xD800\n", true), "um par substituto incompleto"},
    };
    for (const auto& bad : cases) {
        try {
            readAll(write("bad.csv", bad.bytes));
            ADD_FAILURE() << bad.what << ": read";
        } catch (const UnreadableTable& e) {
            // These refusals must arrive as UnreadableTable, where the bad tables above are caught
            // as MeasurementError.
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << bad.what << ": " << e.what();
        }
    }
}

// Every record a reader gives, with its number and fields, and the failure that ended the
// reading, on `threads` threads parsing `pieceBytes` at a time (1: the caller's parser alone).
std::string recordsOf(const std::filesystem::path& file, int threads, std::size_t pieceBytes) {
    std::string out;
    try {
        // Built inside the try, so that a refused header also becomes text that can be compared.
        MeasurementReader reader(file);
        // Set before the first record is asked for, so the whole reading uses these threads and
        // pieces.
        reader.parseOnThreads(threads, pieceBytes);
        for (MeasurementReader::Record r; reader.nextRecord(r);) {
            out += std::to_string(r.number) + " (" + std::to_string(r.count) + ")";
            // A row may have more fields than the reader keeps, so the loop stops at kept(). The
            // full count is still printed, and a difference in it shows. Record 2 with fields a
            // and 1 gives "2 (2)|a|1".
            for (std::size_t i = 0; i < std::min(r.count, r.kept()); ++i) out += "|" + std::string(r.field(i));
            out += "\n";
        }
    } catch (const std::exception& e) {
        // The failure becomes the last line, so two readings agree only if they give the same rows
        // before it and then fail with the same message.
        out += std::string("failed: ") + e.what() + "\n";
    }
    return out;
}

// Texts cut into pieces where rows begin give the rows, numbers and failures of one parser
// reading them in order: quotes holding delimiters and line ends of every kind, a quote that
// opens a field and one that breaks the rules, empty lines and rows, a field past the limit, the
// file ending inside a row, in UTF-16 too, each cut at every row (pieces of one byte) and wider.
TEST_F(Reader, RowsParsedInPiecesAreTheRowsOfOneParser) {
    const auto rows = [](const std::string& row, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += row;
        return text;
    };
    // The faults marked "late" follow 30 good rows, so that pieces beyond the fault may already be
    // parsed when it is reached; the rows before it must still come out, and none after it. The
    // limit is tried at one byte below, exactly at it and 10 bytes above.
    std::vector<std::pair<std::string, std::string>> tables{
        {"plain", "Rótulo;Ve\n" + rows("a;1\n", 40)},
        {"CR LF", "Rótulo;Ve\r\n" + rows("a;1\r\n", 40) + "\r\n\r\n" + rows("b;2\r\n", 3)},
        {"CR alone", "Rótulo;Ve\r" + rows("a;1\r", 10) + rows("b;2\n", 10)},
        {"no last line end", "Rótulo;Ve\n" + rows("a;1\n", 10) + "z;9"},
        {"quoted delimiters and line ends",
         "Rótulo;Ve\n" + rows("\"a;\nb\";1\n\"c\r\nd\";2\n\"e\"\"\n\";3\n\"\r\";4\n", 8)},
        {"empty lines and rows", "Rótulo;Ve\n" + rows("\n;\n \t; \na;1\n", 10)},
        {"blanks around fields", "Rótulo;Ve\n" + rows(" a b \t;\t 1 \n", 10) + " z ; 2 "},
        {"a field at the limit late", "Rótulo;Ve\n" + rows("a;1\n", 30) + std::string(kMaxFieldBytes - 1, 'x') + ";2\n" +
                                          std::string(kMaxFieldBytes, 'x') + ";2\n" + rows("a;1\n", 3)},
        {"a quoted header", "\"Rótulo\";\"Ve\"\n" + rows("a;1\n", 10)},
        {"a stray quote late", "Rótulo;Ve\n" + rows("a;1\n", 30) + "b\"c;2\n" + rows("a;1\n", 5)},
        {"an unclosed quote at the end", "Rótulo;Ve\n" + rows("a;1\n", 30) + "\"b;2\n" + rows("a;1\n", 5)},
        {"a field past the limit late",
         "Rótulo;Ve\n" + rows("a;1\n", 30) + "\"" + std::string(kMaxFieldBytes + 10, 'x') + "\";2\n" + rows("a;1\n", 3)},
        {"a row longer than a text", "Rótulo;Ve\n" + rows("a;1\n", 3) + "\"" + std::string(200000, 'y') + "\";2\n" + rows("a;1\n", 3)},
        {"UTF-16", utf16(u"Rótulo;Ve\r\n\"á\r\nb\";1\r\nç;2\r\n\"\";3\r\n", true)},
    };
    // And random texts of the characters that matter to a parser.
    std::mt19937 random(28);
    const char* tokens[] = {"a", "1", ";", "\"", "\"\"", "\n", "\r", "\r\n", " ", "\t", ""};
    for (int t = 0; t < 300; ++t) {
        std::string text = "Rótulo;Ve\n";
        // The number of tokens is drawn once, when the loop starts. With the fixed seed, a rerun
        // on the same standard library builds the same texts, and the number in the name finds the
        // one that failed.
        for (int i = std::uniform_int_distribution(0, 120)(random); i > 0; --i)
            text += tokens[std::uniform_int_distribution<std::size_t>(0, std::size(tokens) - 1)(random)];
        tables.emplace_back("random " + std::to_string(t), text);
    }
    for (const auto& [what, bytes] : tables) {
        const auto file = write("pieces.csv", bytes);
        const std::string inOrder = recordsOf(file, 1, kPieceBytes);
        // Rows of "a;1" with a line feed take 4 bytes, so 5 bytes end inside the second row and 64
        // hold sixteen. The last pair keeps the usual piece size and changes only the number of
        // threads. The first pair spells out its type so that the list's type can be deduced.
        for (const auto& [threads, pieceBytes] : {std::pair<int, std::size_t>{2, 1}, {3, 5}, {4, 64}, {3, kPieceBytes}})
            EXPECT_EQ(recordsOf(file, threads, pieceBytes), inOrder) << what << ", " << threads << " threads, pieces of " << pieceBytes;
    }
}

TEST_F(Reader, OnlyRegularFilesWithinTheSizeAreOpened) {
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // does here, so the reader has to notice what it is without waiting on it.
    const auto fifo = folder / "fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first three are refused for what they are, whatever their size. The last holds 3 MiB of
    // line ends and a short header against a limit of 2 MiB.
    const struct {
        std::filesystem::path file;
        std::uintmax_t maxBytes;
        const char* message;
    } table[]{
        {fifo, 0, "é um pipe, não um arquivo"},
        {folder, 0, "é uma pasta"},
        {folder / "none.csv", 0, "não existe"},
        {write("big.csv", "Ve\n" + std::string(3 << 20, '\n')), 2 << 20, "tem mais de 2 MiB"},
    };
    for (const auto& entry : table) {
        try {
            // No row is asked for: the constructor itself has to refuse the file, with a
            // SessionError.
            MeasurementReader reader(entry.file, entry.maxBytes);
            ADD_FAILURE() << entry.file << " opened";
        } catch (const SessionError& e) {
            EXPECT_NE(std::string(e.what()).find(entry.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vorn::testing
