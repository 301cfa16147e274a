// Between a session and the window: what the window holds now, and a fresh window that holds a
// session, its values entered through the form's own rules.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "main_form.h"
#include "session.h"

namespace vorn {

// Editor texts and table cells with the window's separator turned into a point.
Session captureSession(const MainForm& window);

// A fresh window, shown, with the session applied as a user would enter it: the reuse switch
// (which rewrites Qd from its slider), the flows (the entry flow first: the exit and reuse flows'
// limits follow it), the slots, the intervals, then the periods table with its period-set index;
// then every slider is put back where it was saved, and the diagram page is opened last. The session must have passed parseSession. A fault on the way
// (only the period-set index can raise one) is reported in `fault` and the rest goes on.
std::unique_ptr<MainForm> buildSession(const Session& session, char decimalSeparator, std::string version,
                                       std::optional<std::string>* fault = nullptr);

}  // namespace vorn
