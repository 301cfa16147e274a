/*
 * Entries pass from the recording thread to one worker thread, which owns the database from
 * opening to closing. record() appends under mutex_ and wakes the worker; run() takes the whole
 * queue as a batch and inserts it with the mutex released, so recording goes on during a slow
 * write. Once failure_ is set, later entries are dropped.
 */
#include "history_writer.h"

#include <QThread>

#include <exception>
#include <memory>
#include <vector>

#include "history_database.h"
#include "history_error.h"

namespace vorn {

HistoryWriter::HistoryWriter(HistoryLocation location, FailureHandler onFailure)
    : location_(std::move(location)), onFailure_(std::move(onFailure)), thread_(QThread::create([this] { run(); })) {
    thread_->start();
}

HistoryWriter::~HistoryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Stopping does not cut the work short: run() leaves its loop only with an empty queue.
    thread_->wait();
}

void HistoryWriter::record(HistoryEntry entry) {
    {
        const std::lock_guard lock(mutex_);
        if (failure_) return;
        queue_.push_back(std::move(entry));
    }
    wake_.notify_all();
}

void HistoryWriter::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: run() empties it before the insert begins, and writing_ covers
    // that time.
    done_.wait(lock, [&] { return opened_ && queue_.empty() && !writing_; });
}

std::optional<std::string> HistoryWriter::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void HistoryWriter::run() {
    std::unique_ptr<HistoryDatabase> db;
    std::string message;
    try {
        db = std::make_unique<HistoryDatabase>(location_, true);
    } catch (const HistoryError& e) {
        message = e.what();
    } catch (const std::exception& e) {
        message = location_.shownName().toStdString() + " não pode ser usado: " + e.what();
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!message.empty() && !failure_) {
            failure_ = message;
            queue_.clear();
            // Released so that the handler can call failure() or record() without a deadlock.
            lock.unlock();
            if (onFailure_) onFailure_(message);
            lock.lock();
        }
        opened_ = true;
        done_.notify_all();
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, all written
        if (failure_) {
            queue_.clear();
            continue;
        }
        // Whatever came while the last batch was written goes in one transaction.
        std::vector<HistoryEntry> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        writing_ = true;
        lock.unlock();
        try {
            db->insert(batch);
        } catch (const HistoryError& e) {
            message = e.what();
        }
        lock.lock();
        writing_ = false;
    }
    lock.unlock();
    // Closed on the thread that opened it, as Qt SQL requires of a connection.
    db.reset();
}

}  // namespace vorn
