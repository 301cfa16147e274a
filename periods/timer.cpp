/*
 * Changes a timer's interval; setting the current value again skips changed().
 */
#include "timer.h"

namespace vorn {

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    changed();
}

}  // namespace vorn
