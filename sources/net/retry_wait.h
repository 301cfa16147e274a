// The wait before a connection is tried again: 1 s after the first failure, doubling to 60 s at
// the most, and back to 1 s once a connection succeeds.
#pragma once

#include <algorithm>
#include <chrono>

namespace vorn::sources {

class RetryWait {
public:
    static constexpr std::chrono::seconds kFirst{1}, kLongest{60};
    // The wait before the next try, and the one after it doubled.
    std::chrono::seconds next() {
        const auto wait = wait_;
        wait_ = std::min(wait_ * 2, kLongest);
        return wait;
    }
    void succeeded() { wait_ = kFirst; }

private:
    std::chrono::seconds wait_ = kFirst;
};

}  // namespace vorn::sources
