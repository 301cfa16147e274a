#include "worker_pool.h"

#include <immintrin.h>

#include <algorithm>

namespace vorn {

namespace {

// Polls before a thread sleeps: a loop often ends moments after its caller comes to wait for it.
// Longer spinning (2 ms, yielding or pausing) was slower on 15 cores: the spinning threads took
// the cores of the threads that read the table and carry its rows in order.
constexpr int kPolls = 64;

// Waits until `ready()` holds: a few polls, then asleep on `wake` (whose notifier takes `mutex`
// after it makes `ready()` true, so that no wake is lost).
template <class Ready>
void await(Ready ready, std::mutex& mutex, std::condition_variable& wake) {
    for (int polls = 0; polls < kPolls; ++polls) {
        if (ready()) return;
        _mm_pause();
    }
    std::unique_lock lock(mutex);
    wake.wait(lock, ready);
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (auto& t : workers_) t.join();
}

void WorkerPool::forEach(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t grain) {
    start(count, body, grain);
    finish();
}

void WorkerPool::start(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t grain) {
    grain = std::max<std::size_t>(grain, 1);
    if (workers_.empty() || count <= grain) {
        for (std::size_t i = 0; i < count; ++i) body(i);
        return;
    }
    body_ = &body;
    count_ = count;
    grain_ = grain;
    next_.store(0, std::memory_order_relaxed);
    busy_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        generation_.fetch_add(1, std::memory_order_release);
    }
    started_.notify_all();
    startedLoop_ = true;
}

void WorkerPool::wait() {
    if (!startedLoop_) return;
    await([this] { return busy_.load(std::memory_order_acquire) == 0; }, mutex_, finished_);
    startedLoop_ = false;
}

void WorkerPool::finish() {
    if (startedLoop_) takeIndices();
    wait();
}

void WorkerPool::takeIndices() {
    for (;;) {
        const std::size_t first = next_.fetch_add(grain_, std::memory_order_relaxed);
        if (first >= count_) return;
        const std::size_t last = std::min(count_, first + grain_);
        for (std::size_t i = first; i < last; ++i) (*body_)(i);
    }
}

void WorkerPool::work() {
    long seen = 0;
    for (;;) {
        await([&] { return stopping_.load(std::memory_order_acquire) || generation_.load(std::memory_order_acquire) != seen; },
              mutex_, started_);
        if (stopping_) return;
        seen = generation_.load(std::memory_order_acquire);
        takeIndices();
        if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard lock(mutex_);  // the caller may be between its check and its sleep
            finished_.notify_one();
        }
    }
}

int hardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace vorn
