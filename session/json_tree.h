// The JSON text of a file that comes from outside, read into a small tree for checking: each
// number keeps its text as the file writes it, and a text that nests too deep, is no UTF-8 or
// holds anything after its value is refused before a value is built.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "invalid_session.h"

namespace vorn {

// Lists and objects nested deeper than this are refused: a session nests four deep.
inline constexpr int kMaxJsonNesting = 32;

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a string's characters, or a number's text as the file writes it
    std::vector<JsonValue> items;  // an array's
    std::vector<JsonMember> members;  // an object's, in the file's order

    // The first member with the name, or nullptr.
    const JsonValue* find(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// The text's value. A byte-order mark in front is skipped. An InvalidSession that says what is
// wrong and where ("linha 3, coluna 7") when the text is empty, no UTF-8, nests deeper than
// kMaxJsonNesting, is no JSON or goes on after its value (a NUL byte included).
JsonValue readJsonTree(std::string_view text);

// "linha 3, coluna 7" of a byte offset of UTF-8 text; columns count characters.
std::string placeOf(std::string_view text, std::size_t offset);

}  // namespace vorn
