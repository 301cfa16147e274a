// A session as the file's JSON text, and the checks that a file's text is a valid session.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "session.h"

namespace vorn {

inline constexpr const char* kSessionFormat = "VORN session";
inline constexpr int kSessionVersion = 1;

// Why a text is no valid session, in Portuguese, to follow "Não foi possível abrir “…”: ".
class InvalidSession : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string sessionJson(const Session& session);

// Reads and checks the whole text: UTF-8, JSON, the format and version, every field with its
// type, every value within the range its editor can hold, the periods table. `separator` is the
// window's, for the numbers that messages show.
Session parseSession(std::string_view text, char separator);

}  // namespace vorn
