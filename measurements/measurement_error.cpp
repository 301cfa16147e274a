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

void BadRows::add(std::string message) {
    if (listed_.size() < kListed) listed_.push_back(std::move(message));
    ++count_;
}

std::string BadRows::text() const {
    std::string text;
    for (const std::string& line : listed_) text += (text.empty() ? "" : "\n") + line;
    if (count_ > listed_.size()) {
        const std::size_t more = count_ - listed_.size();
        text += "\n… e mais " + std::to_string(more) + (more == 1 ? " linha com erro." : " linhas com erro.");
    }
    return text;
}

}  // namespace vorn
