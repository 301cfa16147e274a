// Workbooks read as tables: every kind of cell as a spreadsheet program writes it, the program's
// own template filled in by another program, and hostile packages refused.
#include "measurement_commands.h"
#include "measurement_fixture.h"
#include "measurement_reader.h"
#include "workbook_fixture.h"

namespace vorn::testing {
namespace {

using Workbook = MeasurementFolderTest;

// One outcome of reading: a row with its number in the sheet, or, with record 0, an error whose
// message stands in label and whose values are empty.
struct ReadRow {
    long record;
    std::string label;
    std::vector<std::string> values;  // the texts of Ve and Vs, "-" where absent
};

// EXPECT_EQ on the vectors below compares their elements with this.
bool operator==(const ReadRow& a, const ReadRow& b) {
    return a.record == b.record && a.label == b.label && a.values == b.values;
}

// GoogleTest finds this by its name and argument type, and a failed comparison then shows the rows
// as text instead of raw bytes.
void PrintTo(const ReadRow& r, std::ostream* out) {
    *out << r.record << " '" << r.label << "'";
    for (const auto& v : r.values) *out << " " << v;
}

// One sheet mixes shared, inline and formula strings, numbers, dates, a boolean, an error value
// and gaps, and the outcomes are compared as a single list, so a row too many or too few fails as
// well.
TEST_F(Workbook, EveryKindOfCellIsReadAsItShows) {
    // Strings are referred to by index from 0. Number 2 is rich text whose runs join to "Vs", and
    // its phonetic run (rPh) must stay out or the column would not be recognised. Number 3 keeps
    // its spaces in the file and is expected back as "jan".
    const std::string strings =
        "<si><t>Rótulo</t></si><si><t>Ve</t></si><si><r><t>V</t></r><r><rPr><b/></rPr><t>s</t></r><rPh><t>ぶ</t></rPh></si>"
        "<si><t xml:space=\"preserve\"> jan </t></si>";
    // Cell formats by index: 0 general, 1 a date (built in), 2 a date and time of its own, 3 a time,
    // 4 a number with a quoted "d", 5 a scientific number, 6 an elapsed time, 7 a coloured date,
    // 8 "General" as a format of its own (as LibreOffice writes it).
    const std::string styles =
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/><numFmt numFmtId=\"165\" "
        "formatCode=\"[$-416]0.00&quot;d&quot;\"/><numFmt numFmtId=\"166\" formatCode=\"0.00E+00\"/>"
        "<numFmt numFmtId=\"167\" formatCode=\"[h]:mm\"/><numFmt numFmtId=\"168\" formatCode=\"[Red]dd/mm;[Blue]0\"/>"
        "<numFmt numFmtId=\"169\" formatCode=\"General\"/></numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"20\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/>"
        "<xf numFmtId=\"167\"/><xf numFmtId=\"168\"/><xf numFmtId=\"169\"/></cellXfs>";
    // A cell's s counts the entries of cellXfs alone; the xf in cellStyleXfs comes earlier in the
    // styles and would shift each index by one if it were counted. Rows 3 and 4 hold nothing, one
    // being empty and the other absent. The row after 7 carries no r, nor do its cells, so their
    // places follow from order: row 8, A8 "ab" and B8 true.
    const std::string rows =
        "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B1\" t=\"s\"><x:v>1</x:v></x:c>"
        "<x:c r=\"C1\" t=\"s\"><x:v>2</x:v></x:c><x:c r=\"D1\" s=\"1\"/></x:row>"
        "<x:row r=\"2\"><x:c r=\"A2\" t=\"s\"><x:v>3</x:v></x:c><x:c r=\"B2\" s=\"8\"><x:v>12.5</x:v></x:c><x:c r=\"C2\"><x:f>B2*2</x:f><x:v>25</x:v></x:c></x:row>"
        "<x:row r=\"3\"/>"
        "<x:row r=\"5\"><x:c r=\"A5\" s=\"1\"><x:v>45322</x:v></x:c><x:c r=\"C5\"><x:v>1.0000000000000001E-5</x:v></x:c></x:row>"
        "<x:row r=\"6\"><x:c r=\"A6\" s=\"2\"><x:v>45322.354166666664</x:v></x:c><x:c r=\"B6\" s=\"4\"><x:v>3</x:v></x:c></x:row>"
        "<x:row r=\"7\"><x:c r=\"A7\" s=\"3\"><x:v>0.5</x:v></x:c><x:c r=\"B7\" t=\"str\"><x:f>TEXTO(1)</x:f><x:v>1</x:v></x:c></x:row>"
        "<x:row><x:c t=\"inlineStr\"><x:is><x:r><x:t>a</x:t></x:r><x:r><x:t>b</x:t></x:r></x:is></x:c><x:c t=\"b\"><x:v>1</x:v></x:c></x:row>"
        "<x:row r=\"9\"><x:c r=\"A9\" s=\"1\"><x:v>60</x:v></x:c><x:c r=\"C9\" t=\"e\"><x:v>#DIV/0!</x:v></x:c></x:row>"
        "<x:row r=\"10\"><x:c r=\"A10\" s=\"7\"><x:v>1</x:v></x:c><x:c r=\"B10\" s=\"5\"><x:v>12500</x:v></x:c>"
        "<x:c r=\"C10\" s=\"6\"><x:v>1.5</x:v></x:c></x:row>"
        "<x:row r=\"11\"><x:c r=\"A11\" s=\"1\"><x:v>59</x:v></x:c><x:c r=\"B11\" s=\"1\"><x:v>61</x:v></x:c></x:row>";
    const auto file = folder / "t.xlsx";
    writeZip(file, workbookParts(rows, strings, styles));
    MeasurementReader reader(file);
    // Numbers inside a workbook's XML are written with a point, whatever the locale of the program
    // that shows them.
    EXPECT_EQ(reader.decimalSeparator(), '.');
    std::vector<ReadRow> read;
    for (MeasurementRow row;;) {
        // The try stands inside the loop because a MeasurementError concerns a single row: the
        // reader has to go on with the next one, and the list then shows errors and rows in their
        // order.
        try {
            if (!reader.next(row)) break;
            ReadRow& r = read.emplace_back(ReadRow{row.record, row.label, {}});
            for (const Flow f : {Flow::Ve, Flow::Vs}) r.values.push_back(row.flow(f).present ? row.flow(f).text : "-");
        } catch (const MeasurementError& e) {
            read.push_back({0, e.what(), {}});
        }
    }
    // Serial 45322 is 31/01/2024, and its fraction 0.354166… times 24 hours is 8.5, hence 08:30;
    // 0.5 alone is 12:00. Serial 1 is 01/01/1900, while 61 is 01/03/1900 because this calendar
    // counts a 29 February 1900 as 60. The formats with a quoted "d", an exponent or elapsed hours
    // leave plain numbers: 3, 12500 and 1.5. The value 1.0000000000000001E-5 comes back as
    // 0.00001, without an exponent.
    EXPECT_EQ(read, (std::vector<ReadRow>{
                        {2, "jan", {"12.5", "25"}},
                        {5, "31/01/2024", {"-", "0.00001"}},
                        {6, "31/01/2024 08:30", {"3", "-"}},
                        {7, "12:00", {"1", "-"}},
                        {0, "Linha 8, coluna “Ve”: “VERDADEIRO” não é um número.", {}},
                        {0, "Linha 9, coluna “Vs”: “#DIV/0!” não é um número.", {}},
                        {10, "01/01/1900", {"12500", "1.5"}},
                        {0, "Linha 11, coluna “Ve”: “01/03/1900” não é um número.", {}},
                    }));
}

// Each case spoils one thing in an otherwise readable workbook and expects an UnreadableTable that
// says which, so a package refused for another reason fails the test too.
TEST_F(Workbook, HostilePackagesAreRefused) {
    const std::string header = "<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>Ve</x:t></x:is></x:c></x:row>";
    // Replaces the sheet that the workbook names first and leaves the other parts as they are.
    const auto withSheet = [&](const std::string& sheet) {
        Parts parts = workbookParts(header);
        parts["xl/worksheets/first.xml"] = sheet;
        return parts;
    };
    // 10 MiB of one character deflates to some ten thousand bytes, far beyond 200 to 1. The size
    // stays below the 64 MiB limit and above the 1 MiB within which the ratio is not judged, so
    // the ratio is what refuses it.
    const std::string spaces(10 << 20, ' ');
    // Expanded, b would be only 5 times 10 characters, well within the limits: the part must be
    // refused for declaring a document type at all.
    const std::string entities =
        "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
        "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>";
    // The workbook and its relationships still point to the part that is erased here.
    Parts noSheet = workbookParts(header);
    noSheet.erase("xl/worksheets/first.xml");
    // Without relationships the sheet's rId7 leads nowhere, although the sheet itself is in the
    // package.
    Parts otherFirst = workbookParts(header);
    otherFirst["xl/_rels/workbook.xml.rels"] = "<Relationships/>";
    const struct {
        const char* what;
        Parts parts;
        bool stored;
        const char* message;
    } cases[]{
        {"too large unpacked", withSheet("<worksheet><sheetData>" + std::string(kMaxPartBytes, ' ') + "</sheetData></worksheet>"),
         true, "a parte “xl/worksheets/first.xml” passa de 64 MiB descompactada."},
        {"packed too tightly", withSheet("<worksheet><sheetData>" + spaces + "</sheetData></worksheet>"), false,
         "a parte “xl/worksheets/first.xml” se descompacta a mais de 200 vezes o seu tamanho (uma bomba de ZIP?)."},
        {"a document type", withSheet(entities), false, "declara um tipo de documento"},
        {"malformed", withSheet("<worksheet><sheetData><row></sheetData>"), false,
         "a parte “xl/worksheets/first.xml” não é XML bem formado (linha 1)."},
        {"a sheet missing", noSheet, false, "falta a parte “xl/worksheets/first.xml”."},
        {"no sheet named", otherFirst, false, "ela não tem uma planilha de dados."},
    };
    // The message is looked for as a piece of the whole text, since the reader puts its own
    // opening before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder / "t.xlsx";
        writeZip(file, c.parts, c.stored);
        try {
            MeasurementReader reader(file);
            // Parts are unpacked as they are read, so some faults may appear only on the way
            // through the rows; the loop runs to the end to reach them.
            for (MeasurementRow row; reader.next(row);) {
            }
            ADD_FAILURE() << "read";
        } catch (const UnreadableTable& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The name alone makes the reader treat the file as a workbook; its text is not tried as a CSV
    // when the ZIP fails to open.
    try {
        MeasurementReader reader(write("t.xlsx", "Ve\n20\n"));
        ADD_FAILURE() << "a CSV named .xlsx read";
    } catch (const UnreadableTable& e) {
        EXPECT_STREQ(e.what(), "A pasta de trabalho não pode ser lida: não é um arquivo ZIP.");
    }
}

// A2 has a formula and no stored result. The reader does not calculate, so it must report the cell
// instead of taking it for an empty one, and as a MeasurementError, which leaves the rest of the
// table readable.
TEST_F(Workbook, AFormulaWithoutItsValueIsItsRowsError) {
    const auto file = folder / "t.xlsx";
    writeZip(file, workbookParts("<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>Ve</x:t></x:is></x:c></x:row>"
                                 "<x:row r=\"2\"><x:c r=\"A2\"><x:f>10*2</x:f></x:c></x:row>"));
    MeasurementReader reader(file);
    MeasurementRow row;
    try {
        reader.next(row);
        ADD_FAILURE() << "read";
    } catch (const MeasurementError& e) {
        EXPECT_STREQ(e.what(), "Linha 2: a célula A2 tem uma fórmula sem o valor calculado (abra a pasta de trabalho num "
                               "programa de planilhas e salve-a de novo).");
    }
    // The row in error has been passed: the next call finds the end of the sheet and does not
    // report the same row again.
    EXPECT_FALSE(reader.next(row));
}

}  // namespace
}  // namespace vorn::testing
