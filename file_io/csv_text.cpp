/*
 * Appends CSV text to a string the caller owns, each field of a record passing through the same
 * quoting, so several records can be gathered in one buffer.
 */
#include "csv_text.h"

namespace vorn {

void appendCsvField(std::string& line, std::string_view text, char delimiter) {
    const char special[] = {delimiter, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text) {
        // The field a"b comes out as "a""b".
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

void appendCsvRecord(std::string& out, std::span<const std::string> fields, char delimiter) {
    for (std::size_t c = 0; c < fields.size(); ++c) {
        if (c > 0) out += delimiter;
        appendCsvField(out, fields[c], delimiter);
    }
    out += "\r\n";
}

}  // namespace vorn
