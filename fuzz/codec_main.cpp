// vorn-fuzz-codec: between scenario scripts and fuzz inputs.
//   vorn-fuzz-codec --to-input  < case.vsn  > input   the script's actions as a fuzz input
//   vorn-fuzz-codec --to-script < input               a fuzz input (a finding) as a script
// `print` lines and comments carry no action and are left out.
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "action_codec.h"
#include "main_form.h"
#include "text.h"

namespace {

using vorn::fuzz::Action;
using vorn::fuzz::Verb;

// Cuts at the first blank and leaves later ones in the second half, so after two cuts "type edtQd
// 1 2" still has the text "1 2". A line without a blank gives itself and an empty rest; a leading
// blank gives an empty first word.
std::pair<std::string_view, std::string_view> cut(std::string_view line) {
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

template <typename Int>
Int integer(std::string_view text) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" leaves end before the x and
    // is refused here, not read as 12. Empty text, a leading blank or '+', and a number too large
    // for Int are refused as well.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("'" + std::string(text) + "' is no integer");
    return value;
}

// The action of one script line, or nothing for a line that prints.
std::optional<Action> actionOf(std::string_view line) {
    const auto [command, rest] = cut(line);
    const auto verbs = {std::pair{"show", Verb::Show},   {"slide", Verb::Slide}, {"type", Verb::Type},
                        {"up", Verb::Up},                {"down", Verb::Down},   {"leave", Verb::Leave},
                        {"click", Verb::Click},          {"select", Verb::Select}, {"tick", Verb::Tick},
                        {"chart", Verb::Chart},          {"save", Verb::Save},   {"enter", Verb::Enter},
                        {"source", Verb::Source},        {"reading", Verb::Reading}, {"await", Verb::Await}};
    // Opening a file, importing a table and the exports have no action of their own: the fuzz
    // target saves and opens on the side, and reads no files it did not write.
    if (command == "print" || command == "open" || command == "import" || command.rfind("export-", 0) == 0)
        return std::nullopt;
    for (const auto& [word, verb] : verbs) {
        if (command != word) continue;
        Action a;
        a.verb = verb;
        switch (verb) {
        case Verb::Show:
        case Verb::Save: break;
        case Verb::Slide: {
            // A missing position arrives as empty text, which integer refuses.
            const auto [name, position] = cut(rest);
            a.control = name;
            a.position = integer<std::int64_t>(position);
            break;
        }
        case Verb::Type:
        case Verb::Source:
        case Verb::Reading: {
            const auto [name, text] = cut(rest);
            a.control = name;
            a.text = text;
            break;
        }
        case Verb::Await: {
            const auto [name, seconds] = cut(rest);
            const auto s = vorn::parseDouble(seconds, '.');
            // Written as a negated >= so that NaN, for which the comparison is false, is refused
            // along with negative times.
            if (!s || !(*s >= 0)) throw std::runtime_error("'" + std::string(seconds) + "' is no time in seconds");
            a.control = name;
            // The cap of one day comes before the multiplication, which keeps an infinite or huge
            // time within llround's range: 1.5 gives 1500, and 100000 gives 86400000.
            a.millis = static_cast<std::uint64_t>(std::llround(std::min(*s, 86400.0) * 1000));
            break;
        }
        case Verb::Select: a.row = integer<int>(rest); break;
        case Verb::Chart: {
            const auto x = vorn::parseDouble(rest, '.');
            if (!x) throw std::runtime_error("'" + std::string(rest) + "' is no decimal number");
            a.x = *x;
            break;
        }
        // Up, Down, Leave, Enter, Click and Tick take the whole rest as the control, later blanks
        // included.
        default: a.control = rest; break;
        }
        return a;
    }
    throw std::runtime_error("unknown command '" + std::string(command) + "'");
}

vorn::fuzz::Script readScript(std::istream& in) {
    vorn::fuzz::Script script;
    std::string line;
    // Skipped lines count too, so the number in an error is the line's place in the script.
    for (long number = 1; std::getline(in, line); ++number) {
        // getline leaves the '\r' of a CRLF ending, which would otherwise stick to the last
        // argument and make integer refuse it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.starts_with("#! ")) {
            const auto at = line.find("--decimal-separator ");
            // The option with its blank is 20 characters long, so at + 20 is the character behind
            // it. Without the option, or with nothing behind it, the script keeps its default
            // separator.
            if (at != std::string::npos && at + 20 < line.size()) script.separator = line[at + 20];
            continue;
        }
        // A comment needs its '#' in the first column; an indented one reaches actionOf with an
        // empty command and is refused.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
        try {
            if (auto action = actionOf(line)) script.actions.push_back(std::move(*action));
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    // The fuzz target builds its vocabulary from a fresh window in the same way, so that bytes
    // stand for the same actions in both programs.
    const vorn::fuzz::Vocabulary vocabulary{vorn::MainForm().form};
    try {
        if (argc == 2 && std::strcmp(argv[1], "--to-input") == 0) {
            // The whole script is read and encoded before the first byte goes out, so a faulty
            // line leaves the output empty.
            const auto bytes = vorn::fuzz::encode(readScript(std::cin), vocabulary);
            std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--to-script") == 0) {
            // Stream-buffer iterators keep whitespace bytes, which formatted reading would skip.
            const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
            const auto script = vorn::fuzz::decode(
                {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()}, vocabulary);
            if (script.separator != '.') std::cout << "#! --decimal-separator " << script.separator << '\n';
            for (const Action& a : script.actions) std::cout << describe(a) << '\n';
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "vorn-fuzz-codec: " << e.what() << '\n';
        return 1;
    }
    std::cerr << "usage: vorn-fuzz-codec --to-input < script > input | --to-script < input\n";
    return 2;
}
