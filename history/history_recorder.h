// Joins a window's periods to the history: every period that the window records becomes an
// entry of its installation, with the time it was recorded, or the date that an imported row's
// label gives.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "history_writer.h"
#include "main_form.h"

namespace vorn {

// The time that a label names, in the local time zone: "2026-11-03", "2026-11-03 14:30",
// "2026-11-03T14:30:00", "03/11/2026" or "03/11/2026 14:30"; milliseconds UTC.
std::optional<std::int64_t> labelTime(const std::string& label);

// Milliseconds since 1970-01-01 00:00 UTC, now.
std::int64_t currentTime();

// A new installation identity: a random UUID.
std::string newInstallation();

class HistoryRecorder {
public:
    using Clock = std::function<std::int64_t()>;
    explicit HistoryRecorder(HistoryWriter& writer, Clock clock = currentTime);

    // From now on the periods that `window` records go to the history (the window's earlier ones
    // stay where they are). The window gives itself an identity with its first period.
    void attach(MainForm& window);

    HistoryWriter& writer() { return writer_; }

private:
    HistoryWriter& writer_;
    Clock clock_;
};

}  // namespace vorn
