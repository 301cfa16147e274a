// A history that cannot be opened, read or written; its message says which and why, for the user.
#pragma once

#include <stdexcept>

namespace vorn {

class HistoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vorn
