// A fixed team of threads that runs one loop over a range at a time: forEach with the calling
// thread taking part, start and wait with the team alone. Each index is handed to exactly one
// thread; a loop is done when every index is.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorn {

class WorkerPool {
public:
    // `threads` counts the caller: 1 runs every loop on the calling thread alone.
    explicit WorkerPool(int threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs `body(i)` for every i in [0, count), handing the indices out `grain` at a time (a loop
    // of no more than `grain` runs on the caller alone). `body` must not throw.
    static constexpr std::size_t kGrain = 64;  // enough to make the handing out rare for cheap bodies
    void forEach(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t grain = kGrain);
    // The same loop begun on the other threads alone, while the caller does something else, and
    // waited for; `body` must live until the wait. Without other threads, start runs it all.
    void start(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t grain = kGrain);
    void wait();
    // The caller takes part in the loop begun by start, then waits for it.
    void finish();

private:
    void work();
    void takeIndices();

    std::vector<std::thread> workers_;
    // The loop: written by the caller before `generation_` moves on, read by the workers after.
    const std::function<void(std::size_t)>* body_ = nullptr;
    std::size_t count_ = 0, grain_ = kGrain;
    std::atomic<std::size_t> next_{0};  // the first index not yet handed out
    std::atomic<long> generation_{0};   // loops begun
    std::atomic<int> busy_{0};          // workers still in the current loop
    std::atomic<bool> stopping_{false};
    bool startedLoop_ = false;  // a loop begun by start and not yet waited for
    // Where the threads sleep: the workers until a new loop, the caller until the last worker ends.
    std::mutex mutex_;
    std::condition_variable started_, finished_;
};

// The threads of the machine, at least 1.
int hardwareThreads();

}  // namespace vorn
