/*
 * Keeps one entry per control that can follow a source, and carries readings from its connection
 * to its editor. A connection reports to the entry's sink, which funnels values and refusals into
 * accept(); there a followed control's value is only parked, and flush() later sets it in the
 * editor. A later reading overwrites the parked one, so a burst costs one recalculation per
 * control and flush. followChanged() is run by both the Sensor box and setSource(), and keeps the
 * read-only state in step with following(). Staleness is worked out from stored times when asked
 * for, so refresh() must be called regularly for the status text to show it.
 */
#include "live_sources.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "payload.h"
#include "text.h"

namespace vorn::sources {

// The sink and the Sensor observer hold references to their Entry, so an Entry must stay at one
// address for as long as they live. Members are destroyed in reverse order: the observer goes
// first, then the connection, then the sink it reports to.
struct LiveSources::Entry {
    std::string name;
    ValueEditor* editor = nullptr;
    Slider* slider = nullptr;
    CheckBox* sensor = nullptr;
    std::string label;
    SourceSetting setting;
    LinkState link = LinkState::Waiting;
    std::string linkDetail;
    std::optional<double> last;  // the last reading taken, as it came
    // Meaningful only while `last` holds a value; setSource() clears `last` and leaves this as it
    // is.
    Millis lastAt{0};
    bool clamped = false;  // it lay outside the editor's range
    std::optional<double> waiting;  // to be applied at the next flush
    int refusals = 0;
    std::string lastRefusal;
    bool lastRefused = false;  // the latest message was refused
    Millis since{0};  // staleness counts from here when no reading came since
    // What following() gave at the last followChanged(), so that only a real change restarts the
    // stale time or touches the waiting value.
    bool wasFollowing = false;
    std::unique_ptr<Sink> sink;
    std::unique_ptr<Connection> connection;  // after the sink: closed first
    Subscription sensorWatch;
};

class LiveSources::Sink : public ReadingSink {
public:
    Sink(LiveSources& owner, Entry& e) : owner_(owner), e_(e) {}
    // With a source that is not MQTT the field name is empty, which is how arrive() can feed a
    // payload to a control of either kind.
    void payload(std::string_view text) override {
        const auto* m = std::get_if<MqttSource>(&e_.setting.how);
        PayloadValue v = readPayload(text, m ? m->jsonField : std::string_view{});
        owner_.accept(e_, v.value, std::move(v.refusal));
    }
    void value(double v) override { owner_.accept(e_, v, {}); }
    void refused(std::string reason, int count) override {
        // Each refusal is counted on its own: with a count of 3 the loop passes two copies of the
        // reason and the line after it passes the third. A count of 0 would still record one.
        for (int i = 1; i < count; ++i) owner_.accept(e_, std::nullopt, reason);
        owner_.accept(e_, std::nullopt, std::move(reason));
    }
    void link(LinkState state, std::string detail) override {
        // The last reading is kept when the link fails, so its age goes on being shown.
        e_.link = state;
        e_.linkDetail = std::move(detail);
        owner_.changed();
    }

private:
    LiveSources& owner_;
    Entry& e_;
};

namespace {

// " Vazão de água  na Entrada " as a user reads it: "Vazão de água na Entrada".
std::string plainCaption(std::string_view caption) {
    std::string out;
    for (char c : caption) {
        // Drops a space at the start or after another space, so at most one can be left at the
        // end, which the last loop removes.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string shortNumber(double v, char separator) {
    char buffer[32];
    // Six significant digits, not decimals: 1234.5678 gives "1234.57", and 1234567 gives
    // "1.23457e+06". The point is then swapped for the form's separator.
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return swapSeparator(buffer, '.', separator);
}

}  // namespace

LiveSources::LiveSources(Form& form)
    : form_(form), clock_(std::make_shared<SteadyClock>()), stbFontes_("stbFontes") {
    form_.add(stbFontes_);
    auto add = [this](ValueEditor& editor, Slider& slider, CheckBox& sensor, std::string label) {
        auto e = std::make_unique<Entry>();
        e->name = editor.name();
        e->editor = &editor;
        e->slider = &slider;
        e->sensor = &sensor;
        e->label = std::move(label);
        // The Entry is on the heap, so moving its unique_ptr into the vector, or the vector
        // growing, leaves this reference valid for the sink and the observer.
        Entry& ref = *e;
        e->sink = std::make_unique<Sink>(*this, ref);
        e->sensorWatch = sensor.addObserver([this, &ref] { followChanged(ref); });
        names_.push_back(e->name);
        entries_.push_back(std::move(e));
    };
    // Each stream adds its slots and then its flow; names() and the list in capturePause() follow
    // this order.
    for (const auto& stream : kStreams) {
        for (const SlotRow& row : slotsOf(stream.stream)) {
            SlotControls& s = form_.slot(row.code);
            add(s.editor, s.slider, s.sensorBox, plainCaption(row.caption) + ", " + stream.name);
        }
        FlowControls& f = form_.flow(flowOf(stream.stream));
        add(f.editor, f.slider, *f.sensorBox, plainCaption(f.row.groupCaption));
    }
}

// Defined here because Entry and Sink are complete types only in this file, and the vector of
// unique_ptr needs that to destroy them.
LiveSources::~LiveSources() = default;

// Stored times are not converted, so a clock with another origin belongs here before any source is
// set or reading taken.
void LiveSources::setClock(std::shared_ptr<Clock> clock) { clock_ = std::move(clock); }

// The connector is not owned and must stay alive while sources may be opened. Passing null closes
// every connection, since open() resets before it looks at the connector.
void LiveSources::setConnector(Connector* connector) {
    connector_ = connector;
    for (auto& e : entries_) open(*e);
}

LiveSources::Entry* LiveSources::find(std::string_view editor) const {
    for (const auto& e : entries_)
        if (e->name == editor) return e.get();
    return nullptr;
}

LiveSources::Entry& LiveSources::entry(std::string_view editor) const {
    Entry* e = find(editor);
    if (!e) throw std::invalid_argument("'" + std::string(editor) + "' has no Sensor box");
    return *e;
}

const SourceSetting& LiveSources::source(std::string_view editor) const { return entry(editor).setting; }
std::string LiveSources::label(std::string_view editor) const { return entry(editor).label; }

void LiveSources::setSource(std::string_view editor, SourceSetting setting) {
    Entry& e = entry(editor);
    // Closed before anything is cleared, so the old source cannot report into the state of the new
    // one.
    e.connection.reset();
    e.setting = std::move(setting);
    e.link = LinkState::Waiting;
    e.linkDetail.clear();
    e.last.reset();
    e.waiting.reset();
    e.clamped = false;
    e.refusals = 0;
    e.lastRefusal.clear();
    e.lastRefused = false;
    // Needed here as well as in followChanged(): when one source replaces another under a ticked
    // box, following() does not change and followChanged() returns early, yet the new source must
    // get its full stale time.
    e.since = now();
    open(e);
    followChanged(e);
    changed();
}

void LiveSources::open(Entry& e) {
    // Reset first, so that two connections never share the sink; assigning the new one directly
    // would open it before the old one closed.
    e.connection.reset();
    if (!connector_ || e.setting.none()) return;
    e.connection = connector_->open(e.setting, password ? password(e.setting) : std::string(), *e.sink);
}

void LiveSources::arrive(std::string_view editor, std::string_view payload) { entry(editor).sink->payload(payload); }

// Takes a value or, when `value` is empty, a refusal. A refusal leaves `last` and `lastAt` alone,
// so a source that sends only unreadable messages still goes stale.
void LiveSources::accept(Entry& e, std::optional<double> value, std::string refusal) {
    if (e.setting.none()) return;  // a message of a source just replaced
    if (value) {
        e.last = value;
        e.lastAt = now();
        // A reading proves that the link works, which also clears a failure reported earlier, such
        // as a Modbus reply that timed out.
        e.link = LinkState::Connected;
        e.linkDetail.clear();
        // Only noted for the state texts; `last` and `waiting` keep the value as it came.
        e.clamped = *value < e.editor->minValue() || *value > e.editor->maxValue();
        e.lastRefused = false;
        if (following(e.name)) {
            // Must be asked before `waiting` is set. onPending is called only when nothing waited
            // on any control, so one scheduled flush serves the whole burst.
            const bool first = !pending();
            e.waiting = value;
            if (first && onPending) onPending();
        }
    } else {
        ++e.refusals;
        e.lastRefusal = std::move(refusal);
        e.lastRefused = true;
    }
    changed();
}

bool LiveSources::pending() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->waiting.has_value(); });
}

bool LiveSources::pending(std::string_view editor) const { return entry(editor).waiting.has_value(); }

Millis LiveSources::flushDelay() const {
    if (!lastFlush_) return Millis{0};
    // With the last flush at 1000 ms and now at 1030 ms the wait is 1000 + 100 - 1030 = 70 ms; at
    // 1200 ms the sum is -100 and gives zero.
    return std::max(Millis{0}, *lastFlush_ + kFlushSpacing - now());
}

ErrorBoxes LiveSources::flush() {
    ErrorBoxes boxes;
    lastFlush_ = now();
    for (auto& e : entries_) {
        if (!e->waiting) continue;
        // Emptied before the value is set, so a reading that arrives during the recalculation is
        // kept for the next flush and not wiped by this one.
        const double v = *std::exchange(e->waiting, std::nullopt);
        if (following(e->name)) runUserStep(boxes, [&] { e->editor->setValue(v); });
    }
    refresh();
    return boxes;
}

bool LiveSources::following(std::string_view editor) const {
    const Entry& e = entry(editor);
    return !e.setting.none() && e.sensor->checked();
}

void LiveSources::followChanged(Entry& e) {
    const bool f = following(e.name);
    // Set on every call, before the early return; the steps after it are for a change of state
    // only.
    e.editor->setReadOnly(f);
    e.slider->setReadOnly(f);
    if (f == e.wasFollowing) return;
    e.wasFollowing = f;
    if (f) {
        e.since = now();
        // Ticked again: the last reading known enters at once, not only with the next one.
        if (e.last) {
            const bool first = !pending();
            e.waiting = e.last;
            if (first && onPending) onPending();
        }
    } else {
        // A value parked before the box was unticked must not overwrite what the user types from
        // now on.
        e.waiting.reset();
    }
    refresh();
}

bool LiveSources::stale(std::string_view editor) const {
    const Entry& e = entry(editor);
    if (!following(editor)) return false;
    // Counts from the later of the two times. With a stale time of 10 s, a reading at 5 s and the
    // box ticked at 60 s, the control goes stale at 70 s, not at once; a reading at 65 s moves
    // that to 75 s.
    const Millis from = e.last ? std::max(e.since, e.lastAt) : e.since;
    return now() - from >= Millis(static_cast<Millis::rep>(e.setting.staleSeconds * 1000));
}

std::string LiveSources::age(Millis since) const {
    // Whole seconds, rounded down: 3999 ms gives "3 s". A time ahead of the clock gives "0 s".
    return std::to_string(std::max<Millis::rep>(0, (now() - since).count() / 1000)) + " s";
}

// The first case that applies wins: stale, then refused, then the last reading's age, then the
// link. A failed link is therefore not shown here once there is a reading; state() tells it.
std::string LiveSources::shortState(std::string_view editor) const {
    const Entry& e = entry(editor);
    if (e.setting.none()) return {};
    if (stale(editor)) return "parada";
    if (e.lastRefused) return "recusada";
    if (e.last) return "há " + age(e.lastAt) + (e.clamped ? " (limitada)" : "");
    switch (e.link) {
    case LinkState::Waiting: return "aguardando";
    case LinkState::Connected: return "conectado";
    case LinkState::Failed: return "erro";
    }
    return {};
}

std::string LiveSources::state(std::string_view editor) const {
    const Entry& e = entry(editor);
    if (e.setting.none()) return "sem fonte";
    const char sep = form_.decimalSeparator();
    std::vector<std::string> parts;
    parts.push_back(following(editor) ? "seguindo" : "Sensor desmarcado, não segue");
    switch (e.link) {
    case LinkState::Waiting: parts.push_back("aguardando conexão"); break;
    case LinkState::Connected: parts.push_back("conectado"); break;
    case LinkState::Failed: parts.push_back("erro de conexão: " + e.linkDetail); break;
    }
    if (e.last) {
        std::string reading = "última leitura " + shortNumber(*e.last, sep);
        if (e.clamped)
            reading += " (fora da faixa " + shortNumber(e.editor->minValue(), sep) + " a " +
                       shortNumber(e.editor->maxValue(), sep) + ", usada limitada)";
        parts.push_back(reading + " há " + age(e.lastAt));
    } else {
        parts.push_back("nenhuma leitura");
    }
    // The same starting time as in stale(), so the age shown is never below the stale time that
    // was exceeded, save for the rounding down to seconds.
    if (stale(editor)) parts.push_back("parada: sem leitura há " + age(e.last ? std::max(e.since, e.lastAt) : e.since));
    if (e.refusals > 0)
        parts.push_back(std::to_string(e.refusals) + (e.refusals == 1 ? " mensagem recusada" : " mensagens recusadas") +
                        " (a última: " + e.lastRefusal + ")");
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// Unticked controls and those without a source are never stale, so they cannot pause the capture.
std::optional<std::string> LiveSources::capturePause() const {
    std::string list;
    for (const auto& e : entries_)
        if (stale(e->name)) list += (list.empty() ? "" : "; ") + e->label;
    if (list.empty()) return std::nullopt;
    return "Coleta automática em pausa: sem leitura recente de " + list + ".";
}

// A control goes stale by time passing, with no event to announce it, so the caption is worked out
// afresh on each call.
void LiveSources::refresh() {
    stbFontes_.setCaption(capturePause().value_or(""));
    changed();
}

void LiveSources::changed() { observers_.notify(); }

}  // namespace vorn::sources
