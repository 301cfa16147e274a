/*
 * Appends one field to a CSV line, leaving delimiters to the caller.
 */
#include "csv_text.h"

namespace vorn {

void appendCsvField(std::string& line, std::string_view text, char delimiter) {
    const char special[] = {delimiter, '"', '\r', '\n'};
    // The size is passed because the array has no terminating NUL.
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

}  // namespace vorn
