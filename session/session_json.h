// A session as the file's JSON text, and the checks that a file's text is a valid session.
#pragma once

#include <string>
#include <string_view>

#include "invalid_session.h"
#include "session.h"

namespace vorn {

inline constexpr const char* kSessionFormat = "VORN session";
// Format 2 adds the sliders' positions, format 3 the settings the period-set index used and the
// installation's name (both optional); files of the earlier formats still open.
inline constexpr int kSessionVersion = 3;

std::string sessionJson(const Session& session);

// Reads and checks the whole text: UTF-8, JSON, the format and version, every field with its
// type, every value within the range its editor can hold, the periods table. `separator` is the
// window's, for the numbers that messages show.
Session parseSession(std::string_view text, char separator);

}  // namespace vorn
