#include "measurement_error.h"

#include "quoted.h"

namespace vorn {

namespace {

// Long enough for any number a cell should hold, short enough for one line of a box.
constexpr std::size_t kShownCharacters = 24;

}  // namespace

std::string quotedValue(std::string_view text) { return inQuotes(text, kShownCharacters); }

std::string cellPlace(long record, std::string_view header) {
    return "Linha " + std::to_string(record) + ", coluna “" + std::string(header) + "”: ";
}

}  // namespace vorn
