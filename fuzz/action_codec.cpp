/*
 * Turns arbitrary bytes into a script of user actions, a script back into bytes, and one action
 * into a line of text. Decoding passes a single Reader from action to action, each taking its
 * verb, control and arguments in turn, so the order of the reads is the format. Encoding repeats
 * that order through a Writer. Both directions match controls to index bytes through the
 * Vocabulary lists, so bytes keep their meaning only while those lists hold the same names in the
 * same order.
 */
#include "action_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

namespace vorn::fuzz {

namespace {

// Long enough for the longest digit strings worth typing, short enough to leave room for actions.
constexpr std::size_t kLongestText = 4096;
// A day: longer than any stale time.
constexpr std::uint64_t kLongestAwait = 86'400'000;

// Moves forward only, at_ never passing the end. A read that runs short returns nullopt, which
// readAction passes on to end the script.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::uint8_t> byte() {
        if (at_ == bytes_.size()) return std::nullopt;
        return bytes_[at_++];
    }

    std::optional<std::uint64_t> varint() {
        std::uint64_t value = 0;
        // The lowest seven bits come first: AC 02 gives 44 + (2 << 7) = 300. The bound keeps the
        // shift below 64, so reading stops after ten bytes even if the tenth has its continuation
        // bit set.
        for (unsigned shift = 0; shift < 64; shift += 7) {
            const auto b = byte();
            if (!b) return std::nullopt;
            value |= static_cast<std::uint64_t>(*b & 0x7FU) << shift;
            if ((*b & 0x80U) == 0) break;
        }
        return value;
    }

    std::optional<std::string> text(std::size_t length) {
        // Comparing with what is left, instead of adding to at_, cannot overflow however large the
        // length.
        if (length > bytes_.size() - at_) return std::nullopt;
        std::string out(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class Writer {
public:
    void byte(std::uint8_t b) { out_.push_back(b); }
    void varint(std::uint64_t v) {
        do {
            const auto low = static_cast<std::uint8_t>(v & 0x7FU);
            v >>= 7;
            byte(v != 0 ? static_cast<std::uint8_t>(low | 0x80U) : low);
        } while (v != 0);
    }
    void text(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// Undoes zigzag: the low bit, negated, is either 0 or all ones, so 4 gives 2 and 3 gives 1 ^ -1 =
// -2.
std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1U);
}
// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so that small positions of either sign take few varint bytes.
// The signed shift by 63 gives all ones for a negative value, which flips the doubled bits.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

// A chart click lies on the chart's horizontal axis: always a finite value.
double finite(double x) {
    // Handled first because clamp would hand a NaN back: its comparisons with the bounds are
    // false.
    if (std::isnan(x)) return 0;
    return std::clamp(x, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

const std::vector<std::string>& namesFor(Verb verb, const Vocabulary& v) {
    switch (verb) {
    case Verb::Slide: return v.sliders;
    case Verb::Type:
    case Verb::Up:
    case Verb::Down:
    case Verb::Leave:
    case Verb::Enter: return v.editors;
    case Verb::Click: return v.clickables;
    case Verb::Tick: return v.timers;
    case Verb::Source:
    case Verb::Reading:
    case Verb::Await: return v.followers;
    default: throw std::logic_error("the verb names no control");
    }
}

// Must agree with namesFor, which throws for a verb accepted here but without a case there. A verb
// added to the enum counts as naming a control unless it is excluded here.
bool namesControl(Verb verb) {
    return verb != Verb::Show && verb != Verb::Select && verb != Verb::Chart && verb != Verb::Save;
}

std::optional<Action> readAction(Reader& in, const Vocabulary& vocabulary) {
    const auto verbByte = in.byte();
    if (!verbByte) return std::nullopt;
    Action a;
    // The remainder makes a verb of any byte: with 15 verbs, 17 gives 2, which is Type.
    a.verb = static_cast<Verb>(*verbByte % kVerbCount);
    if (namesControl(a.verb)) {
        const auto index = in.byte();
        if (!index) return std::nullopt;
        const auto& names = namesFor(a.verb, vocabulary);
        a.control = names[*index % names.size()];
    }
    switch (a.verb) {
    case Verb::Slide: {
        const auto v = in.varint();
        if (!v) return std::nullopt;
        a.position = unzigzag(*v);
        break;
    }
    case Verb::Type:
    case Verb::Source:
    case Verb::Reading: {
        const auto length = in.varint();
        if (!length) return std::nullopt;
        // A longer length is cut, not refused: for 5000, the next 4096 bytes become the text and
        // those after them are read as the next action.
        auto text = in.text(static_cast<std::size_t>(std::min<std::uint64_t>(*length, kLongestText)));
        if (!text) return std::nullopt;
        a.text = std::move(*text);
        break;
    }
    case Verb::Await: {
        const auto v = in.varint();
        if (!v) return std::nullopt;
        a.millis = std::min<std::uint64_t>(*v, kLongestAwait);
        break;
    }
    case Verb::Select: {
        const auto b = in.byte();
        if (!b) return std::nullopt;
        a.row = static_cast<std::int8_t>(*b);
        break;
    }
    case Verb::Chart: {
        const auto raw = in.text(sizeof(double));
        if (!raw) return std::nullopt;
        std::uint64_t bits = 0;
        // Built by shifts, first byte lowest, so the result does not depend on the machine's byte
        // order. The cast to uint8_t keeps a byte from 0x80 up from being sign-extended where char
        // is signed.
        for (std::size_t i = 0; i < sizeof bits; ++i)
            bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>((*raw)[i])) << (8 * i);
        a.x = finite(std::bit_cast<double>(bits));
        break;
    }
    default: break;
    }
    return a;
}

}  // namespace

Vocabulary::Vocabulary(const Form& form) {
    for (const auto& [name, control] : form.controls()) {
        if (dynamic_cast<const Slider*>(control)) sliders.push_back(name);
        if (dynamic_cast<const ValueEditor*>(control)) editors.push_back(name);
        if (dynamic_cast<const CheckBox*>(control) || dynamic_cast<const Button*>(control) ||
            dynamic_cast<const MenuLabel*>(control))
            clickables.push_back(name);
        if (dynamic_cast<const Timer*>(control)) timers.push_back(name);
    }
    for (const auto& stream : kStreams) {
        for (const SlotRow& row : slotsOf(stream.stream)) followers.push_back(form.slot(row.code).editor.name());
        followers.push_back(form.flow(flowOf(stream.stream)).editor.name());
    }
    // The names were gathered stream by stream; sorting puts them in name order for the index
    // bytes.
    std::sort(followers.begin(), followers.end());
}

// Empty input gives the default separator and no actions. Each action uses up at least its verb
// byte, so the loop ends; an action cut short is dropped and those before it stay.
Script decode(std::span<const std::uint8_t> bytes, const Vocabulary& vocabulary) {
    Script script;
    if (bytes.empty()) return script;
    script.separator = (bytes[0] & 1U) != 0 ? ',' : '.';
    Reader in(bytes.subspan(1));
    while (auto action = readAction(in, vocabulary)) script.actions.push_back(std::move(*action));
    return script;
}

std::vector<std::uint8_t> encode(const Script& script, const Vocabulary& vocabulary) {
    Writer out;
    out.byte(script.separator == ',' ? 1 : 0);
    for (const Action& a : script.actions) {
        out.byte(static_cast<std::uint8_t>(a.verb));
        if (namesControl(a.verb)) {
            const auto& names = namesFor(a.verb, vocabulary);
            const auto it = std::find(names.begin(), names.end(), a.control);
            if (it == names.end()) throw std::logic_error("no control of that kind is named '" + a.control + "'");
            out.byte(static_cast<std::uint8_t>(it - names.begin()));
        }
        switch (a.verb) {
        case Verb::Slide: out.varint(zigzag(a.position)); break;
        case Verb::Type:
        case Verb::Source:
        case Verb::Reading:
            out.varint(a.text.size());
            out.text(a.text);
            break;
        case Verb::Await: out.varint(a.millis); break;
        // Clamped before narrowing: 200 is stored as 127, where the cast alone would bring it back
        // as -56.
        case Verb::Select: out.byte(static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(a.row, -128, 127)))); break;
        case Verb::Chart: {
            const auto bits = std::bit_cast<std::uint64_t>(a.x);
            for (std::size_t i = 0; i < sizeof bits; ++i) out.byte(static_cast<std::uint8_t>(bits >> (8 * i)));
            break;
        }
        default: break;
        }
    }
    return out.take();
}

std::string describe(const Action& a) {
    switch (a.verb) {
    case Verb::Show: return "show";
    case Verb::Slide: return "slide " + a.control + " " + std::to_string(a.position);
    case Verb::Type:
    case Verb::Source:
    case Verb::Reading: {
        // A line break cannot stand in a script line; the editor refuses it anyway.
        std::string text;
        for (char c : a.text)
            if (c != '\n' && c != '\r') text += c;
        const char* word = a.verb == Verb::Type ? "type " : a.verb == Verb::Source ? "source " : "reading ";
        return word + a.control + " " + text;
    }
    case Verb::Await: {
        char buffer[48];
        // The remainder is padded to three digits, so 1005 ms reads 1.005 and not 1.5.
        std::snprintf(buffer, sizeof buffer, " %llu.%03llu", static_cast<unsigned long long>(a.millis / 1000),
                      static_cast<unsigned long long>(a.millis % 1000));
        return "await " + a.control + buffer;
    }
    case Verb::Up: return "up " + a.control;
    case Verb::Down: return "down " + a.control;
    case Verb::Leave: return "leave " + a.control;
    case Verb::Enter: return "enter " + a.control;
    case Verb::Click: return "click " + a.control;
    case Verb::Select: return "select " + std::to_string(a.row);
    case Verb::Tick: return "tick " + a.control;
    case Verb::Save: return "save reopened.vorn";
    case Verb::Chart: {
        char buffer[64];
        // Seventeen significant digits are enough to tell any two doubles apart, so the line keeps
        // the exact x.
        std::snprintf(buffer, sizeof buffer, "chart %.17g", a.x);
        return buffer;
    }
    }
    return {};
}

}  // namespace vorn::fuzz
