// The libFuzzer target: each input decodes into a decimal separator and a sequence of user
// actions on a fresh headless window; after every action the invariants must hold. A broken one
// aborts with the actions so far written as a scenario script, and the reasons.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "action_codec.h"
#include "invariants.h"
#include "live_commands.h"
#include "round_trip.h"

namespace {

using vorn::fuzz::Action;
using vorn::fuzz::Verb;
using vorn::ErrorBoxes;

ErrorBoxes perform(vorn::MainForm& window, vorn::sources::ManualClock& clock, vorn::scenario::Actions& actions,
                   const Action& a) {
    switch (a.verb) {
    case Verb::Show: return actions.show();
    case Verb::Slide: return actions.slide(a.control, a.position);
    case Verb::Type: return actions.type(a.control, a.text);
    case Verb::Up: return actions.up(a.control);
    case Verb::Down: return actions.down(a.control);
    case Verb::Leave: return actions.leave(a.control);
    case Verb::Enter: return actions.enter(a.control);
    case Verb::Click: return actions.click(a.control);
    case Verb::Select: return actions.select(a.row);
    case Verb::Tick: return actions.tick(a.control);
    case Verb::Chart: return actions.chart(a.x);
    case Verb::Save: return window.form.commitEdit();  // the menu's commit; the round trip follows
    case Verb::Source: return vorn::scenario::sourceCommand(window, a.control, a.text);
    case Verb::Reading: return vorn::scenario::readingCommand(window, a.control, a.text);
    case Verb::Await: return vorn::scenario::awaitCommand(window, clock, a.control, static_cast<double>(a.millis) / 1000);
    }
    return {};
}

// The actions of all inputs, told when the run ends.
struct Tally {
    unsigned long long actions = 0;
    ~Tally() { std::fprintf(stderr, "vorn-form-fuzzer: %llu actions run\n", actions); }
} tally;

[[noreturn]] void report(const vorn::fuzz::Script& script, std::size_t failed, const std::vector<std::string>& faults) {
    std::fprintf(stderr, "\n--- the actions, as a scenario script ---\n");
    if (script.separator != '.') std::fprintf(stderr, "#! --decimal-separator %c\n", script.separator);
    for (std::size_t i = 0; i <= failed; ++i) std::fprintf(stderr, "%s\n", describe(script.actions[i]).c_str());
    std::fprintf(stderr, "--- after the last action ---\n");
    for (const auto& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vorn::fuzz::Vocabulary vocabulary{vorn::MainForm().form};
    const vorn::fuzz::Script script = vorn::fuzz::decode({data, size}, vocabulary);
    vorn::MainForm window(script.separator);
    const auto clock = std::make_shared<vorn::sources::ManualClock>();
    window.sources.setClock(clock);
    vorn::scenario::Actions actions(window);
    vorn::fuzz::Invariants invariants(window);
    bool roundTripChecked = false;
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
        invariants.before();
        const ErrorBoxes errors = perform(window, *clock, actions, script.actions[i]);
        ++tally.actions;
        auto faults = invariants.after(errors);
        // Opening is a whole start-up and more: the first save of an input is opened, to keep the
        // fuzzer fast; every save commits the edit.
        if (script.actions[i].verb == Verb::Save && !roundTripChecked) {
            roundTripChecked = true;
            const auto roundTrip = vorn::fuzz::roundTripFaults(window);
            faults.insert(faults.end(), roundTrip.begin(), roundTrip.end());
        }
        if (!faults.empty()) report(script, i, faults);
    }
    return 0;
}
