// Why a file's text is no valid session, in Portuguese, to follow "Não foi possível abrir “…”: ".
#pragma once

#include <stdexcept>

namespace vorn {

class InvalidSession : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vorn
