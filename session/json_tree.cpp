#include "json_tree.h"

#include <algorithm>
#include <optional>
#include <nlohmann/json.hpp>

#include "byte_order_mark.h"
#include "utf8.h"

namespace vorn {

namespace {

[[noreturn]] void invalid(const std::string& why) { throw InvalidSession(why); }

// Where lists and objects first nest deeper than kMaxJsonNesting, or nothing. A scan of the bytes
// that follows strings and their escapes, so that nothing deep is ever parsed.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

using Json = nlohmann::json;

// Builds the tree from the parser's events. The nesting was checked before, so the tree's depth
// is bounded.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return add({}); }
    bool boolean(bool value) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Boolean;
        v.boolean = value;
        return add(std::move(v));
    }
    // An integer's text is its value's: JSON writes integers without leading zeros or a plus.
    bool number_integer(number_integer_t value) override { return number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return number(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& text) override { return number(text); }
    bool string(string_t& text) override {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.text = std::move(text);
        return add(std::move(v));
    }
    bool binary(binary_t&) override { return false; }  // never in a JSON text
    bool start_object(std::size_t) override { return open(JsonValue::Kind::Object); }
    bool key(string_t& name) override {
        open_.back()->members.push_back({std::move(name), {}});
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonValue::Kind::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorAt_ = position == 0 ? 0 : position - 1;
        return false;
    }

    JsonValue& root() { return root_; }
    // Whether the whole first value was read: an error after it is data after the end.
    bool complete() const { return complete_; }
    std::size_t errorAt() const { return errorAt_; }

private:
    // The place of the next value: the root, the array's next item or the object's last key.
    JsonValue& place() {
        if (open_.empty()) return root_;
        JsonValue& parent = *open_.back();
        if (parent.kind == JsonValue::Kind::Array) return parent.items.emplace_back();
        return parent.members.back().value;
    }
    bool add(JsonValue v) {
        place() = std::move(v);
        if (open_.empty()) complete_ = true;
        return true;
    }
    bool number(std::string text) {
        JsonValue v;
        v.kind = JsonValue::Kind::Number;
        v.text = std::move(text);
        return add(std::move(v));
    }
    bool open(JsonValue::Kind kind) {
        JsonValue& v = place();
        v.kind = kind;
        open_.push_back(&v);
        return true;
    }
    bool close() {
        open_.pop_back();
        if (open_.empty()) complete_ = true;
        return true;
    }

    JsonValue root_;
    std::vector<JsonValue*> open_;  // the lists and objects being read, outermost first
    bool complete_ = false;
    std::size_t errorAt_ = 0;
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view name) const {
    const auto it = std::find_if(members.begin(), members.end(), [&](const JsonMember& m) { return m.name == name; });
    return it == members.end() ? nullptr : &it->value;
}

std::string placeOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lineStart = before.rfind('\n');
    const std::string_view inLine = lineStart == std::string_view::npos ? before : before.substr(lineStart + 1);
    const auto column = std::count_if(inLine.begin(), inLine.end(), [](char c) { return !isContinuation(c); }) + 1;
    return "linha " + std::to_string(line) + ", coluna " + std::to_string(column);
}

JsonValue readJsonTree(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) invalid("o arquivo está vazio");
    if (const auto at = malformedUtf8At(text)) invalid("o texto não está em UTF-8 (" + placeOf(text, *at) + ")");
    if (const auto at = tooDeepAt(text))
        invalid("o texto JSON aninha listas e objetos em mais de " + std::to_string(kMaxJsonNesting) + " níveis (" +
                placeOf(text, *at) + ")");
    TreeBuilder builder;
    // The parser ends its input at a NUL byte: whatever follows one is data after the end.
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    const auto nul = text.find('\0');
    if (parsed && nul != std::string_view::npos) invalid("há dados depois do fim da sessão (" + placeOf(text, nul) + ")");
    if (!parsed) {
        if (builder.complete()) invalid("há dados depois do fim da sessão (" + placeOf(text, builder.errorAt()) + ")");
        invalid("o arquivo não é uma sessão do VORN: o texto JSON está incompleto ou malformado (" +
                placeOf(text, builder.errorAt()) + ")");
    }
    return std::move(builder.root());
}

}  // namespace vorn
