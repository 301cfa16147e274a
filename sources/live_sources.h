// The live sources of the form: every control with a "Sensor" box (the thirty slots' editors and
// the three stream flows') may have a source; ticked with one, the control follows it. A reading
// enters as the program sets a value: clamped into the editor's range with two decimals, and the
// recalculation runs as for any set; the editor and the slider take no edit of the user's meanwhile.
// Readings that arrive in a burst are kept as the latest per control and applied at most ten times
// a second; a followed control with no reading for its stale time pauses the automatic capture.
// Without a source, a "Sensor" box does what it always did.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "connection.h"
#include "form.h"
#include "source_setting.h"

namespace vorn::sources {

inline constexpr Millis kFlushSpacing{100};  // at most ten updates of the form a second

class LiveSources {
public:
    explicit LiveSources(Form& form);
    LiveSources(const LiveSources&) = delete;
    LiveSources& operator=(const LiveSources&) = delete;
    ~LiveSources();

    // The clock of ages and staleness (the steady clock until set); shared, so that a runner's
    // clock goes on across the windows that it opens.
    void setClock(std::shared_ptr<Clock> clock);
    // Opens a connection for each source from now on; none (the default) opens nothing, and
    // readings come only through `arrive`.
    void setConnector(Connector* connector);
    // The password of a source (the keyring's); "" for none.
    std::function<std::string(const SourceSetting&)> password;
    // Told when readings wait to be applied: the window calls `flush` after `flushDelay`.
    Event onPending;

    // The controls that can follow, by editor name, in form order.
    const std::vector<std::string>& names() const { return names_; }
    bool has(std::string_view editor) const { return find(editor) != nullptr; }
    // A ScriptError-free lookup: the editor must be one of `names`.
    const SourceSetting& source(std::string_view editor) const;
    void setSource(std::string_view editor, SourceSetting setting);
    // What the user reads of the control: its caption and page ("pH da Água, Entrada").
    std::string label(std::string_view editor) const;

    // A reading as if from the control's source, on the window's thread.
    void arrive(std::string_view editor, std::string_view payload);
    // Applies the latest reading of every control that follows and has one waiting; the error
    // boxes that the recalculations raised.
    ErrorBoxes flush();
    bool pending() const;
    // How long from now the next flush may run (zero: at once).
    Millis flushDelay() const;
    // Whether the control has a reading waiting to be applied.
    bool pending(std::string_view editor) const;

    bool following(std::string_view editor) const;
    bool stale(std::string_view editor) const;
    // The control's state as its label beside it says it ("há 3 s", "parada"), and in full (for
    // the tooltip, the screen reader and `print E.sensor`).
    std::string shortState(std::string_view editor) const;
    std::string state(std::string_view editor) const;
    // Why the automatic capture records nothing now, or nothing.
    std::optional<std::string> capturePause() const;

    // The status bar's text about the sources ("" while nothing is stale): rewritten by `refresh`,
    // which the window calls every second, and after every reading.
    Label& stbFontes() { return stbFontes_; }
    const Label& stbFontes() const { return stbFontes_; }
    void refresh();
    // Told after any change of a source, a reading or a state.
    Subscription addObserver(Event observer) { return observers_.add(std::move(observer)); }

private:
    struct Entry;
    class Sink;
    Entry* find(std::string_view editor) const;
    Entry& entry(std::string_view editor) const;
    void accept(Entry& e, std::optional<double> value, std::string refusal);
    void followChanged(Entry& e);
    void open(Entry& e);
    Millis now() const { return clock_->now(); }
    std::string age(Millis since) const;
    void changed();

    Form& form_;
    std::shared_ptr<Clock> clock_;
    Connector* connector_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::string> names_;
    std::optional<Millis> lastFlush_;
    Label stbFontes_;
    Observers observers_;
};

}  // namespace vorn::sources
