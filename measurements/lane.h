// A thread of its own that runs the tasks handed to it one after another: a step of the batch
// that takes the chunks in turn keeps one thread, instead of one made for each chunk (about 50 µs
// each, measured).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace vorn {

class Lane {
public:
    Lane() : thread_([this] { work(); }) {}
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;
    // Runs the tasks handed over, then ends.
    ~Lane() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        handed_.notify_one();
        thread_.join();
    }

    // `task` run after the tasks handed before it; the future holds its result or its failure.
    template <class Task>
    std::future<std::invoke_result_t<Task&>> run(Task task) {
        auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<Task&>()>>(std::move(task));
        auto result = packaged->get_future();
        {
            std::lock_guard lock(mutex_);
            tasks_.emplace_back([packaged] { (*packaged)(); });
        }
        handed_.notify_one();
        return result;
    }

private:
    void work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                handed_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable handed_;
    std::deque<std::function<void()>> tasks_;
    bool ending_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace vorn
