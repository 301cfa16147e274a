// A table of measurements that cannot be read: the message names the row, the column and the
// value (shortened), in Portuguese, ready for an error box or standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session_error.h"

namespace vorn {

class MeasurementError : public SessionError {
public:
    using SessionError::SessionError;
};

// A table that cannot be read past the error (its header, its quoting): no further row is known.
class UnreadableTable : public MeasurementError {
public:
    using MeasurementError::MeasurementError;
};

// The bad rows of a table, each reported, the first kListed of them by their message.
class BadRows {
public:
    static constexpr std::size_t kListed = 20;
    void add(std::string message);
    bool empty() const { return count_ == 0; }
    // The listed messages, one a line, and "… e mais N linhas com erro." for the rest.
    std::string text() const;

private:
    std::vector<std::string> listed_;
    std::size_t count_ = 0;
};

// "“text”", cut to a length that a message can show.
std::string quotedValue(std::string_view text);

// "Linha 3, coluna “Ve”: " (a record's number counts the header as 1).
std::string cellPlace(long record, std::string_view header);

}  // namespace vorn
