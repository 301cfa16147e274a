// A lane runs its tasks in the order they were handed over, on a thread of its own; each task's
// result or failure comes out of its future, and the lane's end waits for the tasks handed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lane.h"

namespace vorn {
namespace {

TEST(Lane, RunsItsTasksInOrderAndTellsTheirFailures) {
    std::vector<int> order;
    std::atomic<int> done{0};
    std::future<std::thread::id> where;
    std::future<void> failing;
    {
        Lane lane;
        // The first task lingers, so that the others are handed over while it runs.
        lane.run([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            order.push_back(1);
        });
        where = lane.run([&] {
            order.push_back(2);
            return std::this_thread::get_id();
        });
        failing = lane.run([] { throw std::runtime_error("falhou"); });
        for (int i = 3; i <= 50; ++i)
            lane.run([&, i] {
                order.push_back(i);
                ++done;
            });
    }
    EXPECT_EQ(done, 48);  // the lane's end waited for them
    ASSERT_EQ(order.size(), 50u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i) + 1);
    EXPECT_NE(where.get(), std::this_thread::get_id());
    EXPECT_THROW(failing.get(), std::runtime_error);
}

}  // namespace
}  // namespace vorn
