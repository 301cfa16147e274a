#include "session_json.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "controls.h"
#include "form.h"
#include "periods_page.h"
#include "text.h"

namespace vorn {

namespace {

using Json = nlohmann::ordered_json;

// The names of the flows in the file, by Flow.
constexpr std::array<const char*, kFlowEntryOrder.size()> kFlowNames{"Qd", "Vd", "Vf", "Ve", "Vs", "Vr"};

const char* flowName(Flow f) { return kFlowNames[static_cast<std::size_t>(f)]; }

[[noreturn]] void invalid(const std::string& why) { throw InvalidSession(why); }

std::string inQuotes(std::string_view text) { return "“" + std::string(text) + "”"; }

// ---- Writing

Json slotJson(const SlotSetting& s) {
    return {{"code", s.code}, {"value", s.value}, {"enabled", s.enabled}, {"sensor", s.sensor}};
}

Json periodsJson(const Session& s) {
    Json rows = Json::array();
    for (const auto& row : s.periodRows) rows.push_back(Json(row));
    return {{"rows", rows}, {"selectedRow", s.selectedRow}};
}

// ---- Reading

// Bytes that are UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF. The offset of the first bad byte, or nothing.
std::optional<std::size_t> invalidUtf8At(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byte(i);
        std::size_t length = 0;
        unsigned lowest = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) length = 2, lowest = 0x80;
        else if (b >= 0xE0 && b <= 0xEF) length = 3, lowest = 0x800;
        else if (b >= 0xF0 && b <= 0xF4) length = 4, lowest = 0x10000;
        else return i;
        if (i + length > text.size()) return i;
        unsigned code = b & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0U) != 0x80) return i;
            code = (code << 6) | (byte(i + k) & 0x3FU);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::nullopt;
}

// "linha 3, coluna 7" of a byte offset.
std::string placeOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1;
    const auto lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column = lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return "linha " + std::to_string(line) + ", coluna " + std::to_string(column);
}

// An object of the file with the path that messages name it by ("periods", "slots[3]").
class Fields {
public:
    Fields(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) invalid("o campo " + inQuotes(path_) + " deveria ser um objeto");
    }

    // Every field of the object must be one of these.
    void only(std::initializer_list<const char*> names) const {
        // Not a structured binding: clang 14, which builds the fuzz target, cannot capture one.
        for (const auto& item : object_.items()) {
            const std::string& key = item.key();
            if (std::none_of(names.begin(), names.end(), [&](const char* n) { return key == n; }))
                invalid("o campo " + inQuotes(pathOf(key)) + " não faz parte de uma sessão");
        }
    }

    const Json& field(const char* name) const {
        const auto it = object_.find(name);
        if (it == object_.end()) invalid("falta o campo " + inQuotes(pathOf(name)));
        return *it;
    }
    std::string pathOf(std::string_view name) const { return path_.empty() ? std::string(name) : path_ + "." + std::string(name); }

    std::string text(const char* name) const { return expect(name, &Json::is_string, "um texto").get<std::string>(); }
    bool flag(const char* name) const { return expect(name, &Json::is_boolean, "true ou false").get<bool>(); }
    std::int64_t integer(const char* name) const {
        return expect(name, &Json::is_number_integer, "um número inteiro").get<std::int64_t>();
    }
    Fields object(const char* name) const { return {field(name), pathOf(name)}; }
    const Json& array(const char* name) const { return expect(name, &Json::is_array, "uma lista"); }

private:
    const Json& expect(const char* name, bool (Json::*is)() const noexcept, const char* kind) const {
        const Json& value = field(name);
        if (!(value.*is)()) invalid("o campo " + inQuotes(pathOf(name)) + " deveria ser " + kind);
        return value;
    }

    const Json& object_;
    std::string path_;
};

// A bound as messages show it, with the window's separator.
std::string shown(double bound, char separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", bound);
    return swapSeparator(buffer, '.', separator);
}

// An editor's text: only what the editor takes (digits, signs, the point), a number, and one that
// an editor with the range from `low` to `high` holds at rest. The number it reads.
double editorValue(const std::string& text, const std::string& path, double low, double high, char separator) {
    const bool typeable = std::all_of(text.begin(), text.end(), [](char c) { return editorAccepts(c, '.'); });
    const auto value = typeable ? parseDouble(text, '.') : std::nullopt;
    if (!value) invalid("o valor " + inQuotes(text) + " de " + inQuotes(path) + " não é um número");
    if (leftText(text, low, high, NumberFormat('.')) != text)
        invalid("o valor " + inQuotes(swapSeparator(text, '.', separator)) + " de " + inQuotes(path) +
                " está fora do intervalo de " + shown(low, separator) + " a " + shown(high, separator));
    return *value;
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
        const double value = editorValue(text, flows.pathOf(flowName(f)), row.minValue, high, separator);
        if (f == Flow::Ve) ve = value;
    }
    const Fields sensors = file.object("flowSensors");
    sensors.only({"Ve", "Vs", "Vr"});
    for (std::size_t i = 0; i < kStreamFlows.size(); ++i) s.flowSensors[i] = sensors.flag(flowName(kStreamFlows[i]));
}

void readSlots(const Fields& file, Session& s, char separator) {
    const Json& list = file.array("slots");
    if (list.size() != s.slots.size())
        invalid("a lista " + inQuotes("slots") + " deveria ter " + std::to_string(s.slots.size()) + " parâmetros, e tem " +
                std::to_string(list.size()));
    std::array<bool, std::tuple_size_v<decltype(kSlots)>> seen{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Fields slot(list[i], "slots[" + std::to_string(i) + "]");
        slot.only({"code", "value", "enabled", "sensor"});
        const std::int64_t code = slot.integer("code");
        const SlotRow* row = code >= INT32_MIN && code <= INT32_MAX ? findSlot(static_cast<GroupCode>(code)) : nullptr;
        if (!row) invalid("nenhum parâmetro tem o código " + std::to_string(code) + " de " + inQuotes(slot.pathOf("code")));
        const auto index = static_cast<std::size_t>(row - kSlots.data());
        if (seen[index]) invalid("o parâmetro de código " + std::to_string(code) + " aparece duas vezes em " + inQuotes("slots"));
        seen[index] = true;
        SlotSetting& setting = s.slots[index];
        setting.code = row->code;
        setting.value = slot.text("value");
        editorValue(setting.value, slot.pathOf("value"), row->minValue, row->maxValue, separator);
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

void readPeriods(const Fields& file, Session& s) {
    const Fields periods = file.object("periods");
    periods.only({"rows", "selectedRow"});
    const Json& rows = periods.array("rows");
    if (rows.empty()) invalid("a tabela de períodos deveria ter ao menos a linha de títulos");
    const int count = static_cast<int>(rows.size()) - 1;
    if (count > kMaxPeriods)
        invalid("a tabela de períodos tem " + std::to_string(count) + " períodos; cabem no máximo " +
                std::to_string(kMaxPeriods));
    int previousNumber = 0;
    for (int r = 0; r <= count; ++r) {
        const Json& row = rows[static_cast<std::size_t>(r)];
        const std::string where = "a linha " + std::to_string(r) + " da tabela de períodos";
        if (!row.is_array() || row.size() != kGridColumns ||
            !std::all_of(row.begin(), row.end(), [](const Json& c) { return c.is_string(); }))
            invalid(where + " deveria ser uma lista de " + std::to_string(kGridColumns) + " textos");
        StringGrid::Row cells;
        for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = row[c].get<std::string>();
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
        }
        s.periodRows.push_back(std::move(cells));
    }
    const std::int64_t selected = periods.integer("selectedRow");
    if (count == 0 ? selected != 0 : selected < 1 || selected > count)
        invalid("a linha selecionada " + std::to_string(selected) + " de " + inQuotes(periods.pathOf("selectedRow")) +
                " não é um período da tabela");
    s.selectedRow = static_cast<int>(selected);
}

}  // namespace

std::string sessionJson(const Session& s) {
    Json file;
    file["format"] = kSessionFormat;
    file["version"] = kSessionVersion;
    Json flows = Json::object();
    for (const Flow f : kFlowEntryOrder) flows[flowName(f)] = s.flows[static_cast<std::size_t>(f)];
    file["flows"] = flows;
    Json sensors = Json::object();
    for (std::size_t i = 0; i < kStreamFlows.size(); ++i) sensors[flowName(kStreamFlows[i])] = s.flowSensors[i];
    file["flowSensors"] = sensors;
    file["reuse"] = s.reuse;
    Json slots = Json::array();
    for (const auto& slot : s.slots) slots.push_back(slotJson(slot));
    file["slots"] = slots;
    file["intervals"] = s.intervals;
    file["timerSeconds"] = s.timerSeconds;
    file["periods"] = periodsJson(s);
    return file.dump(2) + "\n";
}

Session parseSession(std::string_view text, char separator) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) invalid("o arquivo está vazio");
    if (const auto at = invalidUtf8At(text)) invalid("o texto não está em UTF-8 (" + placeOf(text, *at) + ")");
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        invalid("o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (" +
                placeOf(text, e.byte == 0 ? 0 : e.byte - 1) + ")");
    }
    if (!json.is_object()) invalid("o arquivo não é uma sessão do VORN: o conteúdo não é um objeto JSON");
    const auto format = json.find("format");
    if (format == json.end() || !format->is_string() || format->get<std::string>() != kSessionFormat)
        invalid("o arquivo não é uma sessão do VORN (falta o campo " + inQuotes("format") + " com " + inQuotes(kSessionFormat) + ")");
    const Fields file(json, "");
    const std::int64_t version = file.integer("version");
    if (version > kSessionVersion)
        invalid("a sessão foi gravada por uma versão mais nova do programa (formato " + std::to_string(version) +
                "; esta versão lê até o formato " + std::to_string(kSessionVersion) + ")");
    if (version < 1) invalid("a versão de formato " + std::to_string(version) + " não existe");
    file.only({"format", "version", "flows", "flowSensors", "reuse", "slots", "intervals", "timerSeconds", "periods"});

    Session s;
    readFlows(file, s, separator);
    s.reuse = file.flag("reuse");
    readSlots(file, s, separator);
    s.intervals = file.flag("intervals");
    s.timerSeconds = file.text("timerSeconds");
    const FlowRow& timer = flowRow(Flow::TimerSeconds);
    editorValue(s.timerSeconds, "timerSeconds", timer.minValue, timer.maxValue, separator);
    readPeriods(file, s);
    return s;
}

}  // namespace vorn
