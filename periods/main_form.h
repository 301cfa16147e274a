// The whole headless window: the form with every control of the simulator and the period record
// joined to it. The Qt window, the scenario runner and the fuzz target each drive one.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "form.h"
#include "live_sources.h"
#include "periods_page.h"

namespace vorn {

struct MainForm {
    // `version` as Form takes it.
    explicit MainForm(char decimalSeparator = '.', std::string version = {})
        : form(decimalSeparator, std::move(version)), periods(form), sources(form) {
        // A followed control without a recent reading holds the automatic capture back.
        periods.capturePaused = [this] { return sources.capturePause().has_value(); };
        periods.captureFollowsSources = [this] {
            const auto& names = sources.names();
            return std::any_of(names.begin(), names.end(), [this](const std::string& e) { return sources.following(e); });
        };
    }
    Form form;
    PeriodsPage periods;
    // The installation's identity, which keeps its periods apart from others' in a shared
    // history; empty until the history first needs one, then kept with the session.
    std::string installation;
    sources::LiveSources sources;
};

}  // namespace vorn
