// The time that readings' ages and staleness are measured in: the steady clock in the window, a
// clock that a test or a script moves by hand elsewhere.
#pragma once

#include <chrono>

namespace vorn::sources {

using Millis = std::chrono::milliseconds;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis now() const = 0;
};

class SteadyClock : public Clock {
public:
    Millis now() const override {
        return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
    }
};

class ManualClock : public Clock {
public:
    Millis now() const override { return now_; }
    void advance(Millis by) { now_ += by; }

private:
    Millis now_{0};
};

}  // namespace vorn::sources
