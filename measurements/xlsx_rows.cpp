/*
 * Turns the first sheet of a workbook package into rows of text, one row per call. The constructor
 * follows relationships from the package root to the workbook, then to its sheet, styles and
 * shared strings, and leaves the sheet's XML reader just inside sheetData. State holds the loaded
 * tables and that reader, which next() and cell() both advance, so rows come strictly forward.
 * cell() resolves each value against the shared strings and styles, which is why both are loaded
 * before the first row is read.
 */
#include "xlsx_rows.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "measurement_error.h"

namespace vorn {

namespace {

// None means the cell is read as a plain number; the other kinds choose which halves of a serial
// number dateText writes.
enum class DateKind { None, Date, Time, DateTime };

struct Relationship {
    // The target is stored already resolved to a part name within the package, so callers can open
    // it directly.
    std::string id, type, target;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Keeps the trailing slash, so folder and file name can be joined as they are: "xl/workbook.xml"
// gives "xl/", and a part at the root gives an empty string.
std::string folderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The part a relationship's target names: absolute, or from the folder of the part that holds it.
std::string resolve(const std::string& folder, const std::string& target) {
    const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    // Segments are collected as a stack so that ".." can drop the one before it: folder "xl/" with
    // target "../custom/a.xml" gives "custom/a.xml". A ".." at the root has nothing to drop and is
    // ignored.
    std::vector<std::string> segments;
    for (std::size_t start = 0; start <= joined.size();) {
        // Without a further slash, find gives npos and min turns it into the string's length;
        // start then moves past the length and ends the loop.
        const std::size_t end = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string part;
    for (const auto& s : segments) part += (part.empty() ? "" : "/") + s;
    return part;
}

// The relationships of a part, from its "_rels" file (none where there is none).
std::vector<Relationship> relationshipsOf(const XlsxPackage& package, const std::string& part) {
    const std::string folder = folderOf(part);
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels". An empty part
    // stands for the package itself and gives "_rels/.rels".
    const std::string rels = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    std::vector<Relationship> found;
    if (!package.has(rels)) return found;
    XmlPart xml(package, rels);
    while (xml.read())
        if (xml.isStart() && xml.name() == "Relationship")
            found.push_back({xml.attribute("Id").value_or(""), xml.attribute("Type").value_or(""),
                             resolve(folder, xml.attribute("Target").value_or(""))});
    return found;
}

// Compares just the tail of the type, which is a long URI whose beginning differs between variants
// of the format. The pointer goes into the caller's vector, which must outlive it and stay
// unchanged.
const Relationship* ofType(const std::vector<Relationship>& relationships, std::string_view type) {
    for (const auto& r : relationships)
        if (endsWith(r.type, type)) return &r;
    return nullptr;
}

// The number formats that show a date or a time, as spreadsheets number them.
DateKind builtinFormat(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) return DateKind::Time;
    if (id == 22) return DateKind::DateTime;
    return DateKind::None;
}

// A format code's kind, by its date and time letters outside quoted text, escapes and [brackets].
// An elapsed time ("[h]:mm") counts past a day: its cell is read as the number it holds.
DateKind formatCodeKind(std::string_view code) {
    bool date = false, time = false, month = false, elapsed = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Setting this bit lowers an ASCII letter, so "DD" and "dd" count alike. It also alters
        // punctuation, so the tests for quotes, escapes and brackets use code[i] itself.
        const char c = static_cast<char>(code[i] | 0x20);
        if (code[i] == ';') break;  // the first section decides
        if (code[i] == '"') {
            i = code.find('"', i + 1);
            if (i == std::string_view::npos) break;
        } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
            ++i;
        } else if (code[i] == '[') {
            const auto close = code.find(']', i);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            const char first = inside.empty() ? '\0' : static_cast<char>(inside[0] | 0x20);
            // Elapsed time is a bracket holding one letter repeated, in either case, such as "[h]"
            // or "[MM]". A colour like "[Magenta]" starts with "m" too but holds other letters, so
            // it is passed over.
            if ((first == 'h' || first == 'm' || first == 's') &&
                inside.find_first_not_of(std::string{first, static_cast<char>(first - 0x20)}) == std::string_view::npos)
                elapsed = true;
            i = close;
        } else if (c == 'd' || c == 'y') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month = true;
        }
    }
    if (elapsed) return DateKind::None;
    // "m" is a month or a minute depending on its company: "mm/yy" has no hour or second and is a
    // date, while "hh:mm" stays a time.
    if (month && !time) date = true;
    if (date && time) return DateKind::DateTime;
    return date ? DateKind::Date : time ? DateKind::Time : DateKind::None;
}

// Days since 1970-01-01 as day, month and year (the proleptic Gregorian calendar).
void civilFromDays(long long z, int& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 1 March of year 0, so that the leap day falls at the end of each counted
    // year. Day 19753 becomes 739221, which is era 5 (400 years each) and day 8736 of that era.
    z += 719468;
    // Division truncates toward zero, so a negative day is first moved down to make the era round
    // downward; doe then stays within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. For day 19753, yoe is 23 and doy 336, so mp is 10 and the day
    // 31; month 10 from March is January, which belongs to the next calendar year: 31/01/2024.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

// A date cell as it reads; nothing for a serial number no date has.
std::optional<std::string> dateText(double serial, DateKind kind, bool date1904) {
    // The finiteness test comes first because from_chars also accepts "inf" and "nan", and the
    // conversion to an integer below needs a value in range.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return std::nullopt;  // up to 9999
    auto whole = static_cast<long long>(serial);
    long long seconds = std::llround((serial - static_cast<double>(whole)) * 86400);
    // Rounding to whole seconds can reach a full day: 45322.999999 rounds to 86400 seconds, which
    // has to become midnight of day 45323 and not "24:00".
    if (seconds == 86400) {
        ++whole;
        seconds = 0;
    }
    char buffer[48];
    std::string text;
    if (kind != DateKind::Time) {
        int year = 1900;
        unsigned month = 2, day = 29;  // the day the first spreadsheets counted in 1900, which had none
        // Serial 60 keeps the preset 29/02/1900. Serials below it take an offset one smaller to
        // step over that extra day: 59 gives 28/02/1900 and 61 gives 01/03/1900. With date1904,
        // serial 0 is 01/01/1904 and no such gap exists.
        if (date1904 || whole != 60)
            civilFromDays(date1904 ? whole - 24107 : whole - (whole < 60 ? 25568 : 25569), year, month, day);
        std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d", day, month, year);
        text = buffer;
    }
    // A date and time at exactly midnight is written as the date alone, while a pure time is
    // written even then, as "00:00". A pure time also drops the whole days: 1.5 reads "12:00".
    if (kind != DateKind::Date && (kind == DateKind::Time || seconds != 0)) {
        const auto h = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds / 60 % 60),
                   s = static_cast<int>(seconds % 60);
        if (s != 0)
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
        else
            std::snprintf(buffer, sizeof buffer, "%02d:%02d", h, m);
        text += (text.empty() ? "" : " ") + std::string(buffer);
    }
    return text;
}

// A number as a cell holds it ("1e-05", "12.5"), written in plain decimals with a point.
std::string plainDecimal(const std::string& stored, double& value, bool& isNumber) {
    const char* end = stored.data() + stored.size();
    const auto [stop, ec] = std::from_chars(stored.data(), end, value);
    // The whole text must be consumed, so "12abc" is no number, and neither is a value out of a
    // double's range; both are handed back as stored.
    isNumber = ec == std::errc() && stop == end;
    if (!isNumber) return stored;
    // Fixed notation of a very small double needs over 300 characters, so the buffer is far larger
    // than usual values call for.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : stored;
}

// "AB12": the column's number (1 for A), 0 where the reference has none.
std::size_t columnOf(std::string_view reference) {
    std::size_t column = 0;
    for (const char c : reference) {
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        else
            break;
        if (column > 16384) return 0;  // past any sheet's last column
    }
    return column;
}

// The reverse of columnOf, built from the last letter forward. Subtracting 1 before each step
// makes up for the missing zero: 28 gives "B", then 1 gives "A", so "AB".
std::string columnName(std::size_t column) {
    std::string name;
    for (; column > 0; column = (column - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name;
}

}  // namespace

struct XlsxRows::State {
    explicit State(int fd) : package(fd) {}

    // Declared before sheet, so it is destroyed after the XML reader that was opened from it.
    XlsxPackage package;
    std::vector<std::string> shared;
    std::vector<DateKind> styles;  // by the cells' style index
    bool date1904 = false;
    std::unique_ptr<XmlPart> sheet;
    // The number of the row being read; next() sets it before calling cell(), which puts it in its
    // messages.
    long lastRow = 0;

    void readWorkbook(const std::string& part, std::string& firstSheetId) {
        XmlPart xml(package, part);
        while (xml.read()) {
            if (!xml.isStart()) continue;
            if (xml.name() == "workbookPr") {
                const auto value = xml.attribute("date1904");
                date1904 = value && (*value == "1" || *value == "true");
            } else if (xml.name() == "sheet" && firstSheetId.empty()) {
                // This is the id of a relationship, which the constructor looks up among the
                // workbook's relationships to find the sheet's part.
                firstSheetId = xml.attribute("id").value_or("");
            }
        }
    }

    void readStyles(const std::string& part) {
        std::vector<std::pair<int, DateKind>> custom;
        XmlPart xml(package, part);
        bool cellFormats = false;
        while (xml.read()) {
            if (xml.isStart() && xml.name() == "numFmt") {
                custom.emplace_back(std::atoi(xml.attribute("numFmtId").value_or("0").c_str()),
                                    formatCodeKind(xml.attribute("formatCode").value_or("")));
            } else if (xml.name() == "cellXfs") {
                // "xf" elements also occur in other lists of the styles part, and cells index just
                // the ones in cellXfs. The flag falls again at the end tag, and an empty cellXfs
                // never raises it.
                cellFormats = xml.isStart() && !xml.isEmpty();
            } else if (cellFormats && xml.isStart() && xml.name() == "xf") {
                const int id = std::atoi(xml.attribute("numFmtId").value_or("0").c_str());
                DateKind kind = builtinFormat(id);
                // A format the workbook defines itself wins over the built-in meaning of the same
                // id. This relies on the numFmt elements coming before cellXfs.
                for (const auto& [customId, customKind] : custom)
                    if (customId == id) kind = customKind;
                // Pushed even for None, since a cell refers to its style by position in this list.
                styles.push_back(kind);
            }
        }
    }

    void readSharedStrings(const std::string& part) {
        XmlPart xml(package, part);
        while (xml.read())
            if (xml.isStart() && xml.name() == "si") shared.push_back(xml.elementText("rPh"));
    }

    // One cell, its element just started: its text, or the problem it has.
    std::string cell(std::size_t column, std::string& problem) {
        const std::string type = sheet->attribute("t").value_or("n");
        // A cell without a style uses style 0. A negative index turns into a huge unsigned one and
        // fails the bounds check made before styles is read.
        const std::size_t style = static_cast<std::size_t>(std::atol(sheet->attribute("s").value_or("0").c_str()));
        std::optional<std::string> value, inlineText;
        bool formula = false;
        if (!sheet->isEmpty()) {
            const int depth = sheet->depth();
            // Reads on to the end tag at the cell's own depth, so that next() continues with the
            // following cell.
            while (sheet->read() && !(sheet->isEnd() && sheet->depth() == depth)) {
                if (!sheet->isStart()) continue;
                if (sheet->name() == "v") {
                    value = sheet->elementText();
                } else if (sheet->name() == "is") {
                    inlineText = sheet->elementText("rPh");
                } else if (sheet->name() == "f") {
                    formula = true;
                    sheet->elementText();  // the formula itself is not needed
                }
            }
        }
        const std::string place = "a célula " + columnName(column) + std::to_string(lastRow);
        if (type == "inlineStr") return inlineText.value_or("");
        // Without a value the cell counts as blank, unless it has a formula: then a result is
        // lacking, and reading it as blank would hide that.
        if (!value) {
            if (formula)
                problem = place + " tem uma fórmula sem o valor calculado (abra a pasta de trabalho num programa de " +
                          "planilhas e salve-a de novo)";
            return {};
        }
        if (type == "s") {
            const auto index = std::strtoull(value->c_str(), nullptr, 10);
            if (index >= shared.size()) {
                problem = place + " aponta um texto que a pasta de trabalho não tem";
                return {};
            }
            return shared[index];
        }
        if (type == "b") return *value == "1" ? "VERDADEIRO" : "FALSO";
        if (type != "n") return *value;  // "str" (a formula's text), "e" (an error's code), "d" (ISO 8601)
        double number = 0;
        bool isNumber = false;
        std::string text = plainDecimal(*value, number, isNumber);
        // A serial that dateText refuses, such as a negative one, falls through and is returned as
        // the plain number.
        if (isNumber && style < styles.size() && styles[style] != DateKind::None)
            if (const auto date = dateText(number, styles[style], date1904)) return *date;
        return text;
    }
};

XlsxRows::XlsxRows(int fd) : state_(std::make_unique<State>(fd)) {
    State& s = *state_;
    const auto root = relationshipsOf(s.package, "");
    const Relationship* office = ofType(root, "/officeDocument");
    // A package whose root relationships name no workbook is tried at the usual place.
    const std::string workbook = office ? office->target : "xl/workbook.xml";
    std::string firstSheetId;
    s.readWorkbook(workbook, firstSheetId);
    const auto parts = relationshipsOf(s.package, workbook);
    const Relationship* sheet = nullptr;
    // The id must match and the part must be a worksheet, so a first sheet of another type, such
    // as a chart sheet, ends in the exception below.
    for (const auto& r : parts)
        if (r.id == firstSheetId && endsWith(r.type, "/worksheet")) sheet = &r;
    if (sheet == nullptr)
        throw UnreadableTable("A pasta de trabalho não pode ser lida: ela não tem uma planilha de dados.");
    if (const Relationship* styles = ofType(parts, "/styles")) s.readStyles(styles->target);
    if (const Relationship* strings = ofType(parts, "/sharedStrings")) s.readSharedStrings(strings->target);
    s.sheet = std::make_unique<XmlPart>(s.package, sheet->target);
    while (s.sheet->read())
        if (s.sheet->isStart() && s.sheet->name() == "sheetData") {
            if (s.sheet->isEmpty()) s.sheet.reset();  // a sheet without rows
            return;
        }
    s.sheet.reset();
}

// Defined here because unique_ptr needs the complete State to destroy it, and the header just
// declares it.
XlsxRows::~XlsxRows() = default;

bool XlsxRows::next(SheetRow& row, std::size_t kept, std::size_t maxCellBytes) {
    State& s = *state_;
    while (s.sheet && s.sheet->read()) {
        XmlPart& xml = *s.sheet;
        if (xml.isEnd() && xml.name() == "sheetData") break;
        if (!xml.isStart() || xml.name() != "row") continue;
        const auto number = xml.attribute("r");
        // A row without a number follows the one before it. This runs before empty rows are
        // skipped, so they still advance the count.
        s.lastRow = number ? std::atol(number->c_str()) : s.lastRow + 1;
        if (xml.isEmpty()) continue;
        row.number = s.lastRow;
        row.cells.clear();
        row.width = 0;
        row.problem.clear();
        const int depth = xml.depth();
        std::size_t column = 0;
        while (xml.read() && !(xml.isEnd() && xml.depth() == depth)) {
            if (!xml.isStart() || xml.name() != "c") continue;
            const auto reference = xml.attribute("r");
            const std::size_t at = reference ? columnOf(*reference) : 0;
            // A cell without a usable reference comes right after the previous one: after "C5" it
            // is column 4. The result is at least 1, which the index column - 1 below depends on.
            column = at != 0 ? at : column + 1;
            std::string problem;
            std::string text = s.cell(column, problem);
            if (text.size() > maxCellBytes && problem.empty())
                problem = "a célula " + columnName(column) + std::to_string(s.lastRow) + " passa de " +
                          std::to_string(maxCellBytes) + " bytes";
            // The row reports its first problem; later cells are still read, to complete the
            // width.
            if (!problem.empty() && row.problem.empty()) row.problem = problem;
            // A blank cell does not count toward the width, but one with a problem does, so that
            // its row is returned and the problem is seen.
            if (text.empty() && problem.empty()) continue;
            row.width = std::max(row.width, column);
            // Columns beyond kept add to the width but store no text: with kept 3 and filled cells
            // A and E, width is 5 and cells holds one entry. Skipped columns in between become
            // empty strings.
            if (column <= kept) {
                if (row.cells.size() < column) row.cells.resize(column);
                row.cells[column - 1] = text.size() > maxCellBytes ? std::string() : std::move(text);
            }
        }
        if (row.width > 0) return true;
    }
    // Dropping the reader makes each later call return false at once.
    s.sheet.reset();
    return false;
}

}  // namespace vorn
