// A fixed team of threads that runs one loop over a range at a time, the calling thread taking
// part. Each index is handed to exactly one thread; the call returns when every index is done.
#pragma once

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
    static constexpr std::size_t kGrain = 64;  // enough to make the lock rare for cheap bodies
    void forEach(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t grain = kGrain);

private:
    void work();
    void takeIndices();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable started_, finished_;
    const std::function<void(std::size_t)>* body_ = nullptr;
    std::size_t count_ = 0, next_ = 0, grain_ = kGrain;  // next_ under mutex_
    long generation_ = 0;
    int busy_ = 0;  // workers still in the current loop
    bool stopping_ = false;
};

// The threads of the machine, at least 1.
int hardwareThreads();

}  // namespace vorn
