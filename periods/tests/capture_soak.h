// The automatic capture left running at its shortest interval, s = 0.01 s, while the exit flow
// moves so that every period differs: shared by the soak test, which checks every tick, and the
// soak benchmark, which measures the ticks.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>

#include "main_form.h"
#include "user_action.h"

namespace vorn {

class CaptureSoak {
public:
    explicit CaptureSoak(char separator) : window(separator) {
        Form& form = window.form;
        PeriodsPage& page = window.periods;
        form.FormShow();
        page.chkIntervalos.click();
        page.edtTimer.type(std::string("0") + separator + "01");
        page.btnIniciaTimer.click();
    }

    // A new exit flow, then a capture tick followed by a countdown tick (both fall due together,
    // as they do every hundredth capture in the window); the error that ended them, if any.
    std::optional<std::string> tick() {
        window.form.flow(Flow::Vs).slider.slide(500 + ticks_ % 501);  // 5 to 10 l/s
        ++ticks_;
        return runUserAction([&] {
            window.periods.tmrIntervalos.tick();
            window.periods.tmrControle.tick();
        });
    }

    MainForm window;

private:
    int ticks_ = 0;
};

// Ticks after which the resident memory must stay flat: the allocator has settled by then.
inline constexpr int kSettled = 1000;

// The peak resident memory of the process so far.
inline long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace vorn
