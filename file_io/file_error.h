// The error of a file that cannot be read or written: its message names the file and the problem,
// in Portuguese, ready for an error box.
#pragma once

#include <stdexcept>

namespace vorn {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vorn
