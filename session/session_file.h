// Session files (.vorn): what the user set in the window, as UTF-8 JSON with a format name and a
// version number. Numbers are written with a point and shown with the window's separator.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "main_form.h"
#include "session_error.h"

namespace vorn {

// The bytes of the session file of the window as it stands. Call it after the edit in progress is
// committed (as the window's menu does): an editor's text is written as it is.
std::string sessionText(const MainForm& window);

// Writes the session file: to a temporary file in the same folder, then renamed over the target,
// so that a failure leaves the previous file as it was. A SessionError when it cannot be written.
void saveSession(const MainForm& window, const std::filesystem::path& file);

// The largest session file that is read: a full session takes about 10 KB.
inline constexpr std::size_t kMaxSessionBytes = std::size_t{1} << 20;

// Reads and checks the whole file, then builds a fresh window, shows it (start-up) and applies the
// saved values through the form's own rules, loads the periods table and computes the period-set
// index; the diagram page is shown. A SessionError, before anything is built, when the file cannot
// be read or is no valid session. When the period-set index ends in a fault (settings that the
// table's periods do not admit), the window is returned all the same, as the window goes on after
// an error box, and the fault's message goes to `fault` when given.
std::unique_ptr<MainForm> openSession(const std::filesystem::path& file, char decimalSeparator,
                                      std::string version, std::optional<std::string>* fault = nullptr);

}  // namespace vorn
