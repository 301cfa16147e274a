#include "session_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "controls.h"
#include "flow_limits.h"
#include "installation.h"
#include "json_tree.h"
#include "periods_page.h"
#include "quoted.h"
#include "source_setting.h"
#include "text.h"
#include "vorn_index.h"

namespace vorn {

namespace {

using Json = nlohmann::ordered_json;

// A flow's field in the file bears the flow's short name, as its column of a table does.
const char* flowName(Flow f) { return flowRow(f).measurementHeader; }

[[noreturn]] void invalid(const std::string& why) { throw InvalidSession(why); }

// ---- Writing

Json slotJson(const SlotSetting& s, int slider) {
    return {{"code", s.code}, {"value", s.value}, {"slider", slider}, {"enabled", s.enabled}, {"sensor", s.sensor}};
}

// An extended number as the shortest text that reads back as the same number.
std::string exactText(Extended value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The names of the settings of the period-set index in the file.
constexpr std::array<const char*, 4> kSetIndexSettingNames{"Vf", "Vd", "Qd", "Qs"};

std::array<Extended*, 4> settingValues(SetIndexSettings& s) { return {&s.Vf, &s.Vd, &s.Qd, &s.Qs}; }

Json setIndexSettingsJson(SetIndexSettings s) {
    Json settings = Json::object();
    const auto values = settingValues(s);
    for (std::size_t i = 0; i < values.size(); ++i) settings[kSetIndexSettingNames[i]] = exactText(*values[i]);
    return settings;
}

Json periodsJson(const Session& s) {
    Json rows = Json::array();
    for (const auto& row : s.periodRows) rows.push_back(Json(row));
    return {{"rows", rows}, {"selectedRow", s.selectedRow}};
}

// ---- Reading

// A JSON number's value, or nothing when a double cannot hold it (1e-400; the parser refuses 1e400).
std::optional<double> numberValue(const std::string& literal) {
    double value = 0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (ec != std::errc() || end != literal.data() + literal.size()) return std::nullopt;
    return value;
}

// The text that a JSON number stands for where the file holds a number's text: its own text, but
// that an exponent is written out as the shortest plain decimal that reads back as the same number
// (the editors take no exponent). A number that no double holds keeps its text, which no editor
// takes.
std::string numberText(const std::string& literal) {
    if (literal.find_first_of("eE") == std::string::npos) return literal;
    const auto value = numberValue(literal);
    if (!value) return literal;
    char buffer[400];  // the longest plain double has about 330 characters
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : literal;
}

// An object of the file with the path that messages name it by ("periods", "slots[3]").
class Fields {
public:
    Fields(const JsonValue& object, std::string path) : object_(object), path_(std::move(path)) {
        if (object_.kind != JsonValue::Kind::Object) invalid("o campo " + inQuotes(path_) + " deveria ser um objeto");
        std::set<std::string_view> names;
        for (const auto& member : object_.members)
            if (!names.insert(member.name).second) invalid("o campo " + inQuotes(pathOf(member.name)) + " aparece duas vezes");
    }

    // Every field of the object must be one of these.
    void only(const std::vector<const char*>& names) const {
        for (const auto& member : object_.members)
            if (std::none_of(names.begin(), names.end(), [&](const char* n) { return member.name == n; }))
                invalid("o campo " + inQuotes(pathOf(member.name)) + " não faz parte de uma sessão");
    }

    const JsonValue& field(const char* name) const {
        const JsonValue* value = object_.find(name);
        if (!value) invalid("falta o campo " + inQuotes(pathOf(name)));
        return *value;
    }
    std::string pathOf(std::string_view name) const { return path_.empty() ? std::string(name) : path_ + "." + std::string(name); }

    // A number's text: a text, or a JSON number, which stands for its own text.
    std::string text(const char* name) const {
        const JsonValue& value = field(name);
        if (const auto text = textOf(value)) return *text;
        wrongKind(name, "um texto");
    }
    // The field's text as the file writes it, a number's literal included ("1e308"): what
    // messages quote.
    const std::string& written(const char* name) const { return field(name).text; }
    bool has(const char* name) const { return object_.find(name) != nullptr; }
    // A JSON text, and nothing else.
    std::string string(const char* name) const { return expect(name, JsonValue::Kind::String, "um texto").text; }
    bool flag(const char* name) const { return expect(name, JsonValue::Kind::Boolean, "true ou false").boolean; }
    // A JSON number with a whole value: 1.0 is 1.
    std::int64_t integer(const char* name) const {
        const std::string& text = expect(name, JsonValue::Kind::Number, "um número inteiro").text;
        const auto value = numberValue(text);
        if (!value || !(std::abs(*value) <= 0x1p53) || std::trunc(*value) != *value) wrongKind(name, "um número inteiro");
        return static_cast<std::int64_t>(*value);
    }
    Fields object(const char* name) const { return {field(name), pathOf(name)}; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& member : object_.members) out.push_back(member.name);
        return out;
    }
    const std::vector<JsonValue>& array(const char* name) const { return expect(name, JsonValue::Kind::Array, "uma lista").items; }

    // A text's characters, a number's text; nothing for other values.
    static std::optional<std::string> textOf(const JsonValue& value) {
        if (value.kind == JsonValue::Kind::String) return value.text;
        if (value.kind == JsonValue::Kind::Number) return numberText(value.text);
        return std::nullopt;
    }

private:
    [[noreturn]] void wrongKind(const char* name, const char* kind) const {
        invalid("o campo " + inQuotes(pathOf(name)) + " deveria ser " + kind);
    }
    const JsonValue& expect(const char* name, JsonValue::Kind kind, const char* kindName) const {
        const JsonValue& value = field(name);
        if (value.kind != kind) wrongKind(name, kindName);
        return value;
    }

    const JsonValue& object_;
    std::string path_;
};

// A caption with its blanks trimmed and runs of blanks made one.
std::string plainCaption(std::string_view caption) {
    std::string out;
    for (const char c : caption) {
        if (c != ' ') out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The names the window gives the configuration page's values.
constexpr std::array<const char*, 3> kConfigNames{"Qd", "Vd (l/s)", "Vf (l/s)"};  // Qd, Vd, Vf

// A value's field as the window names it: "PH da Água, Entrada", "Vazão de água na Entrada".
std::string slotName(const SlotRow& row) {
    return plainCaption(row.caption) + ", " + kStreams[static_cast<std::size_t>(row.stream())].name;
}
std::string flowFieldName(Flow f) {
    if (f == Flow::TimerSeconds) return "Segundos";
    const auto i = static_cast<std::size_t>(f);
    return i < kConfigNames.size() ? kConfigNames[i] : plainCaption(flowRow(f).groupCaption);
}

// An editor's field: how the window names it, and its place in the file.
struct EditorField {
    std::string name, path;
    std::string written;  // the file's own text, which messages quote
    std::string described() const { return inQuotes(name) + " (" + path + ")"; }
};

// An editor's text: only what the editor takes (digits, signs, the point), a number, and one that
// an editor with the range from `low` to `high` holds at rest. The number it reads. Messages quote
// the file's own text.
double editorValue(const std::string& text, const EditorField& field, double low, double high, char separator) {
    const bool typeable = std::all_of(text.begin(), text.end(), [](char c) { return editorAccepts(c, '.'); });
    const auto value = typeable ? parseDouble(text, '.') : std::nullopt;
    if (!value) invalid("o valor " + inQuotes(field.written) + " de " + field.described() + " não é um número");
    if (leftText(text, low, high, NumberFormat('.')) != text)
        invalid("o valor " + inQuotes(field.written) + " de " + field.described() + " está fora do intervalo de " +
                shownBound(low, separator) + " a " + shownBound(high, separator));
    return *value;
}

// A slider's position: within the widest range the slider can have. The number it is.
int sliderPosition(const Fields& fields, const char* name, const std::string& fieldName, int low, int high) {
    const std::int64_t position = fields.integer(name);
    if (position < low || position > high)
        invalid("a posição " + std::to_string(position) + " do controle deslizante de " + inQuotes(fieldName) + " (" +
                fields.pathOf(name) + ") está fora do intervalo de " + std::to_string(low) + " a " + std::to_string(high));
    return static_cast<int>(position);
}

void readFlowSliders(const Fields& file, SliderPositions& sliders) {
    const Fields positions = file.object("flowSliders");
    positions.only({"Ve", "Vs", "Vr", "Vd", "Vf", "Qd"});
    // The exit and reuse flows' maxima follow the entry flow's slider, up to its own maximum.
    const int entryMaximum = flowRow(Flow::Ve).sliderMax;
    for (const Flow f : kFlowEntryOrder)
        sliders.flows[static_cast<std::size_t>(f)] =
            sliderPosition(positions, flowName(f), flowFieldName(f), flowRow(f).sliderMin, sliderMaximum(f, entryMaximum));
}

void readFlows(const Fields& file, Session& s, char separator) {
    const Fields flows = file.object("flows");
    flows.only({"Ve", "Vs", "Vr", "Vd", "Vf", "Qd"});
    double ve = 0;
    for (const Flow f : kFlowEntryOrder) {
        const FlowRow& row = flowRow(f);
        // The exit and reuse flows' upper limits follow the entry flow: the file is read in the
        // order that sets these limits.
        const double high = flowMaximum(f, ve);
        std::string& text = s.flows[static_cast<std::size_t>(f)];
        text = flows.text(flowName(f));
        const double value = editorValue(text, {flowFieldName(f), flows.pathOf(flowName(f)), flows.written(flowName(f))}, row.minValue, high, separator);
        if (f == Flow::Ve) ve = value;
    }
    const Fields sensors = file.object("flowSensors");
    sensors.only({"Ve", "Vs", "Vr"});
    for (std::size_t i = 0; i < kStreamFlows.size(); ++i) s.flowSensors[i] = sensors.flag(flowName(kStreamFlows[i]));
}

void readSlots(const Fields& file, Session& s, char separator) {
    SliderPositions* sliders = s.sliders ? &*s.sliders : nullptr;
    const auto& list = file.array("slots");
    if (list.size() != s.slots.size())
        invalid("a lista " + inQuotes("slots") + " deveria ter " + std::to_string(s.slots.size()) + " parâmetros, e tem " +
                std::to_string(list.size()));
    std::array<bool, std::tuple_size_v<decltype(kSlots)>> seen{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Fields slot(list[i], "slots[" + std::to_string(i) + "]");
        std::vector<const char*> fields{"code", "value", "enabled", "sensor"};
        if (sliders) fields.push_back("slider");
        slot.only(fields);
        const std::int64_t code = slot.integer("code");
        const SlotRow* row = code >= INT32_MIN && code <= INT32_MAX ? findSlot(static_cast<GroupCode>(code)) : nullptr;
        if (!row) invalid("nenhum parâmetro tem o código " + std::to_string(code) + " de " + inQuotes(slot.pathOf("code")));
        const auto index = static_cast<std::size_t>(row - kSlots.data());
        if (seen[index]) invalid("o parâmetro de código " + std::to_string(code) + " aparece duas vezes em " + inQuotes("slots"));
        seen[index] = true;
        SlotSetting& setting = s.slots[index];
        setting.code = row->code;
        setting.value = slot.text("value");
        editorValue(setting.value, {slotName(*row), slot.pathOf("value"), slot.written("value")}, row->minValue, row->maxValue, separator);
        if (sliders) sliders->slots[index] = sliderPosition(slot, "slider", slotName(*row), row->sliderMin, row->sliderMax);
        setting.enabled = slot.flag("enabled");
        setting.sensor = slot.flag("sensor");
    }
}

// A period's number: "1" to "10", without leading zeros.
std::optional<int> periodNumber(const std::string& cell) {
    for (int n = 1; n <= kMaxPeriods; ++n)
        if (cell == std::to_string(n)) return n;
    return std::nullopt;
}

// A value cell as the grid writes it: a number with three decimals.
bool isGridNumber(const std::string& cell) {
    const auto point = cell.find('.');
    const std::size_t first = !cell.empty() && cell[0] == '-' ? 1 : 0;
    const auto digits = [&](std::size_t from, std::size_t to) {
        return to > from && std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(from),
                                        cell.begin() + static_cast<std::ptrdiff_t>(to), [](char c) { return c >= '0' && c <= '9'; });
    };
    return point != std::string::npos && digits(first, point) && cell.size() == point + 4 && digits(point + 1, cell.size());
}

// A row of the table: kGridColumns texts (or numbers, which stand for their text).
std::optional<StringGrid::Row> gridRow(const JsonValue& row) {
    if (row.kind != JsonValue::Kind::Array || row.items.size() != kGridColumns) return std::nullopt;
    StringGrid::Row cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        auto text = Fields::textOf(row.items[c]);
        if (!text) return std::nullopt;
        cells[c] = std::move(*text);
    }
    return cells;
}

// The widest range of each value column of the periods table, as the program writes its cells:
// the flows within their editors' widest ranges, the qualities from 0 to 1.
struct CellRange {
    double low, high;
};
CellRange editorRange(Flow f) {
    const FlowRow& row = flowRow(f);
    return {row.minValue, flowMaximum(f, flowRow(Flow::Ve).maxValue)};
}
constexpr CellRange kQualityRange{0, 1};
CellRange columnRange(std::size_t column) {
    const std::array<CellRange, kGridColumns> ranges{
        CellRange{}, editorRange(Flow::Vf), editorRange(Flow::Ve), kQualityRange, editorRange(Flow::Vs), kQualityRange,
        editorRange(Flow::Vd), kQualityRange, editorRange(Flow::Vr), editorRange(Flow::Qd), kQualityRange};
    return ranges[column];
}

// A value cell within its column's range; VORNi may also be the failed index's value.
bool withinColumn(const std::string& cell, std::size_t column) {
    const auto value = parseExtended(cell, '.');
    if (!value) return false;
    if (column == kColumnVORNi && *value == kIndexFailed) return true;
    const CellRange range = columnRange(column);
    return *value >= shownValue(range.low, 3) && *value <= shownValue(range.high, 3);
}

// The settings of the period-set index: finite numbers within the ranges of their editors (Qs, a
// quality, from 0 to 1), read exactly.
SetIndexSettings readSetIndexSettings(const Fields& file, char separator) {
    const Fields fields = file.object("setIndexSettings");
    fields.only({kSetIndexSettingNames.begin(), kSetIndexSettingNames.end()});
    SetIndexSettings settings{};
    const auto values = settingValues(settings);
    const std::array<CellRange, 4> ranges{editorRange(Flow::Vf), editorRange(Flow::Vd), editorRange(Flow::Qd), kQualityRange};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char* name = kSetIndexSettingNames[i];
        const std::string text = fields.text(name);
        Extended value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        // The reader takes no infinity or NaN as a number here.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            invalid("o valor " + inQuotes(fields.written(name)) + " de " + inQuotes(fields.pathOf(name)) + " não é um número");
        if (value < ranges[i].low || value > ranges[i].high)
            invalid("o valor " + inQuotes(fields.written(name)) + " de " + inQuotes(fields.pathOf(name)) + " está fora do intervalo de " +
                    shownBound(ranges[i].low, separator) + " a " + shownBound(ranges[i].high, separator));
        *values[i] = value;
    }
    return settings;
}

void readPeriods(const Fields& file, Session& s, char separator) {
    const Fields periods = file.object("periods");
    periods.only({"rows", "selectedRow"});
    const auto& rows = periods.array("rows");
    if (rows.empty()) invalid("a tabela de períodos deveria ter ao menos a linha de títulos");
    const int count = static_cast<int>(rows.size()) - 1;
    if (count > kMaxPeriods)
        invalid("a tabela de períodos tem " + std::to_string(count) + " períodos; cabem no máximo " +
                std::to_string(kMaxPeriods));
    int previousNumber = 0;
    for (int r = 0; r <= count; ++r) {
        auto read = gridRow(rows[static_cast<std::size_t>(r)]);
        if (!read)
            invalid("a linha " + std::to_string(r) + " da tabela de períodos deveria ser uma lista de " +
                    std::to_string(kGridColumns) + " textos");
        StringGrid::Row& cells = *read;
        if (r == 0) {
            // Before the first period the grid holds one blank row; after it, the header.
            const bool blank = std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
            if (cells != kPeriodsHeader && !(blank && count == 0)) invalid("a linha de títulos da tabela de períodos não é a do programa");
        } else {
            const auto number = periodNumber(cells[0]);
            if (!number || *number <= previousNumber)
                invalid("o número de período " + inQuotes(cells[0]) + " na linha " + std::to_string(r) +
                        " da tabela de períodos não segue os anteriores");
            previousNumber = *number;
            for (std::size_t c = 1; c < cells.size(); ++c)
                if (!isGridNumber(cells[c]))
                    invalid("a célula " + inQuotes(cells[c]) + " da linha " + std::to_string(r) + ", coluna " +
                            inQuotes(kPeriodsHeader[c]) + ", da tabela de períodos não é um número com três decimais");
                else if (!withinColumn(cells[c], c)) {
                    const CellRange range = columnRange(c);
                    invalid("a célula " + inQuotes(cells[c]) + " do período " + cells[0] + ", coluna " +
                            inQuotes(kPeriodsHeader[c]) + ", da tabela de períodos está fora do intervalo de " +
                            shownBound(range.low, separator) + " a " + shownBound(range.high, separator));
                }
        }
        s.periodRows.push_back(std::move(cells));
    }
    const std::int64_t selected = periods.integer("selectedRow");
    if (count == 0 ? selected != 0 : selected < 1 || selected > count)
        invalid("a linha selecionada " + std::to_string(selected) + " de " + inQuotes(periods.pathOf("selectedRow")) +
                " não é um período da tabela");
    s.selectedRow = static_cast<int>(selected);
}

// The installation's name, optional: absent, the window names the sample installation.
void readInstallation(const Fields& file, Session& s) {
    if (!file.has("installationName")) return;
    s.installation = file.string("installationName");
    if (!validInstallationName(s.installation))
        invalid("o nome da instalação em " + inQuotes("installationName") + " deveria ter no máximo " +
                std::to_string(kInstallationNameMaxLength) + " caracteres, sem caracteres de controle");
}

// Each source belongs to a control with a "Sensor" box, and its address parses.
void readSources(const Fields& field, Session& s) {
    for (const std::string& editor : field.names()) {
        const bool followable =
            std::any_of(kSlots.begin(), kSlots.end(), [&](const SlotRow& r) { return editor == r.editor; }) ||
            std::any_of(kStreamFlows.begin(), kStreamFlows.end(), [&](Flow f) { return editor == flowRow(f).editor; });
        if (!followable) invalid("o campo " + inQuotes(field.pathOf(editor)) + " não é um controle com Sensor");
        const std::string address = field.text(editor.c_str());
        const sources::ParsedSource parsed = sources::parseSource(address);
        if (!parsed.setting) invalid("a fonte " + inQuotes(field.pathOf(editor)) + " é inválida: " + parsed.error);
        if (!parsed.setting->none()) s.sources[editor] = sources::sourceAddress(*parsed.setting);
    }
}

}  // namespace

std::string sessionJson(const Session& s) {
    Json file;
    file["format"] = kSessionFormat;
    file["version"] = kSessionVersion;
    Json flows = Json::object();
    for (const Flow f : kFlowEntryOrder) flows[flowName(f)] = s.flows[static_cast<std::size_t>(f)];
    file["flows"] = flows;
    Json flowSliders = Json::object();
    for (const Flow f : kFlowEntryOrder) flowSliders[flowName(f)] = s.sliders.value().flows[static_cast<std::size_t>(f)];
    file["flowSliders"] = flowSliders;
    Json sensors = Json::object();
    for (std::size_t i = 0; i < kStreamFlows.size(); ++i) sensors[flowName(kStreamFlows[i])] = s.flowSensors[i];
    file["flowSensors"] = sensors;
    file["reuse"] = s.reuse;
    Json slots = Json::array();
    for (std::size_t i = 0; i < s.slots.size(); ++i) slots.push_back(slotJson(s.slots[i], s.sliders.value().slots[i]));
    file["slots"] = slots;
    file["intervals"] = s.intervals;
    file["timerSeconds"] = s.timerSeconds;
    file["periods"] = periodsJson(s);
    if (s.setIndexSettings) file["setIndexSettings"] = setIndexSettingsJson(*s.setIndexSettings);
    if (!s.installation.empty()) file["installationName"] = s.installation;
    if (!s.installationId.empty()) file["installationId"] = s.installationId;
    if (!s.sources.empty()) {
        Json sources = Json::object();
        for (const auto& [editor, address] : s.sources) sources[editor] = address;
        file["sources"] = sources;
    }
    return file.dump(2) + "\n";
}

Session parseSession(std::string_view text, char separator) {
    const JsonValue json = readJsonTree(text);
    if (json.kind != JsonValue::Kind::Object) invalid("o arquivo não é uma sessão do VORN: o conteúdo não é um objeto JSON");
    const JsonValue* format = json.find("format");
    if (!format || format->kind != JsonValue::Kind::String || format->text != kSessionFormat)
        invalid("o arquivo não é uma sessão do VORN (falta o campo " + inQuotes("format") + " com " + inQuotes(kSessionFormat) + ")");
    const Fields file(json, "");
    // A whole number past the formats this version reads, however large, is a newer format.
    if (const JsonValue& written = file.field("version"); written.kind == JsonValue::Kind::Number) {
        const auto value = numberValue(written.text);
        const bool tooLargeForADouble = !value && !written.text.starts_with('-') && written.text.find("e-") == std::string::npos &&
                                        written.text.find("E-") == std::string::npos;
        if (tooLargeForADouble || (value && std::trunc(*value) == *value && *value > kSessionVersion))
            invalid("a sessão foi gravada por uma versão mais nova do programa (formato " + written.text +
                    "; esta versão lê até o formato " + std::to_string(kSessionVersion) + ")");
    }
    const std::int64_t version = file.integer("version");
    if (version < 1) invalid("a versão de formato " + std::to_string(version) + " não existe");
    std::vector<const char*> fields{"format", "version", "flows", "flowSensors", "reuse", "slots", "intervals", "timerSeconds", "periods"};
    if (version >= 2) fields.push_back("flowSliders");  // and a "slider" in each slot
    if (version >= 3) fields.push_back("setIndexSettings");  // optional
    if (version >= 3) fields.push_back("installationName");
    if (version >= 3) fields.push_back("installationId");  // optional
    if (version >= 3) fields.push_back("sources");  // optional
    file.only(fields);

    Session s;
    if (version >= 2) readFlowSliders(file, s.sliders.emplace());
    readFlows(file, s, separator);
    s.reuse = file.flag("reuse");
    readSlots(file, s, separator);
    s.intervals = file.flag("intervals");
    s.timerSeconds = file.text("timerSeconds");
    const FlowRow& timer = flowRow(Flow::TimerSeconds);
    editorValue(s.timerSeconds, {flowFieldName(Flow::TimerSeconds), "timerSeconds", file.written("timerSeconds")}, timer.minValue, timer.maxValue, separator);
    readPeriods(file, s, separator);
    if (version >= 3 && json.find("setIndexSettings")) s.setIndexSettings = readSetIndexSettings(file, separator);
    if (version >= 3) readInstallation(file, s);
    if (version >= 3 && json.find("installationId")) {
        // An identity as the program makes one: up to 64 letters, digits and hyphens.
        s.installationId = file.text("installationId");
        if (s.installationId.empty() || s.installationId.size() > 64 ||
            s.installationId.find_first_not_of("0123456789abcdefABCDEF-") != std::string::npos)
            invalid("o campo " + inQuotes("installationId") + " não é uma identidade de instalação");
    }
    if (version >= 3 && file.has("sources")) readSources(file.object("sources"), s);
    return s;
}

}  // namespace vorn
