// A table of measurements that cannot be read: the message names the row, the column and the
// value (shortened), in Portuguese, ready for an error box or standard error.
#pragma once

#include <string>
#include <string_view>

#include "session_error.h"

namespace vorn {

class MeasurementError : public SessionError {
public:
    using SessionError::SessionError;
};

// "“text”", cut to a length that a message can show.
std::string quotedValue(std::string_view text);

// "Linha 3, coluna “Ve”: " (a record's number counts the header as 1).
std::string cellPlace(long record, std::string_view header);

}  // namespace vorn
