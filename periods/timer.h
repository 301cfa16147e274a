// A window-system timer as a plain object: the window's event loop (or a test) ticks it.
#pragma once

#include <string>

#include "controls.h"

namespace vorn {

class Timer : public Control {
public:
    explicit Timer(std::string name) : Control(std::move(name)) { setEnabled(false); }
    int interval() const { return interval_; }  // milliseconds
    void setInterval(int ms);
    Event onTimer;
    // One tick: runs onTimer while enabled.
    void tick() {
        if (enabled() && onTimer) onTimer();
    }

private:
    int interval_ = 1000;
};

}  // namespace vorn
