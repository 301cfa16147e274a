// Writes the periods to the history on a thread of its own, so that recording one never waits for
// the disk or the server: the window hands each period over and goes on. The database is opened
// (its integrity checked) on that thread too. Its first failure is told once, and from then on
// the periods are dropped: the window goes on without history.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "history_entry.h"
#include "history_location.h"

class QThread;

namespace vorn {

class HistoryWriter {
public:
    // `onFailure` is called once, on the writer's thread, with the user's message.
    using FailureHandler = std::function<void(const std::string& message)>;
    explicit HistoryWriter(HistoryLocation location, FailureHandler onFailure = {});
    // Writes what is still queued, then ends its thread.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    const HistoryLocation& location() const { return location_; }
    // Queues the entry; returns at once.
    void record(HistoryEntry entry);
    // Waits until the database is open and every entry queued before is written (or dropped).
    void flush();
    // The failure that ended the history, once there was one.
    std::optional<std::string> failure() const;

private:
    void run();

    HistoryLocation location_;
    FailureHandler onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<HistoryEntry> queue_;
    bool opened_ = false;  // the database was opened or failed to
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    // A Qt thread, whose own data Qt frees at its end (it keeps some for any thread that uses Qt
    // SQL); the last member: it starts once the rest is made.
    std::unique_ptr<QThread> thread_;
};

}  // namespace vorn
