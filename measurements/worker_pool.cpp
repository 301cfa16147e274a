#include "worker_pool.h"

#include <algorithm>

namespace vorn {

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
    grain = std::max<std::size_t>(grain, 1);
    if (workers_.empty() || count <= grain) {
        for (std::size_t i = 0; i < count; ++i) body(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        body_ = &body;
        count_ = count;
        next_ = 0;
        grain_ = grain;
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    started_.notify_all();
    takeIndices();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    body_ = nullptr;
}

void WorkerPool::takeIndices() {
    for (;;) {
        std::size_t first, last;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count_) return;
            first = next_;
            last = std::min(count_, first + grain_);
            next_ = last;
        }
        for (std::size_t i = first; i < last; ++i) (*body_)(i);
    }
}

void WorkerPool::work() {
    long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        takeIndices();
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        finished_.notify_one();
    }
}

int hardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace vorn
