// vorn-scenario: drives the headless window from a script on standard input, one command a line,
// and prints what the script asks for. A script error (unknown command, name or property, or a
// malformed argument) is reported with its line number on standard error; the exit status is 2.
//
//   vorn-scenario [--decimal-separator C] [--version X.Y.Z] < script
//
// --decimal-separator gives the form the separator C instead of '.'; --version gives it the version
// X.Y.Z (three whole numbers) for its caption instead of the build's, so that a case does not
// depend on the build.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "actions.h"
#include "printer.h"
#include "session_commands.h"
#include "text.h"
#include "version.h"

namespace vorn::scenario {

namespace {

constexpr int kScriptFailure = 2;

// A command line cut into its word and the rest after one blank.
struct Words {
    std::string_view head, rest;
    bool more = false;  // a blank followed the head
};

Words cut(std::string_view line) {
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}, false};
    return {line.substr(0, blank), line.substr(blank + 1), true};
}

// The single word of a command's argument.
std::string_view oneWord(std::string_view rest) {
    if (rest.empty() || rest.find(' ') != std::string_view::npos)
        throw ScriptError("expected one name, found '" + std::string(rest) + "'");
    return rest;
}

template <typename Int>
Int integer(std::string_view text) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw ScriptError("'" + std::string(text) + "' is no integer");
    return value;
}

void noArgument(const Words& w) {
    if (w.more) throw ScriptError("'" + std::string(w.head) + "' takes no argument");
}

// A file named by the rest of the line, relative to the current folder.
std::filesystem::path fileArgument(std::string_view rest) {
    if (rest.empty()) throw ScriptError("expected a file name");
    return std::filesystem::path(std::string(rest));
}

// Runs one command on the window, which `open` replaces by one with the same version; the lines to print go to `out`.
void runCommand(std::string_view line, std::unique_ptr<MainForm>& window, const std::string& version,
                std::ostream& out) {
    Actions actions(*window);
    const Words w = cut(line);
    const std::string_view command = w.head;
    ErrorBoxes errors;
    if (command == "show") {
        noArgument(w);
        errors = actions.show();
    } else if (command == "slide") {
        const Words args = cut(w.rest);
        errors = actions.slide(oneWord(args.head), integer<std::int64_t>(args.rest));
    } else if (command == "type") {
        const Words args = cut(w.rest);
        errors = actions.type(oneWord(args.head), args.rest);
    } else if (command == "up") {
        errors = actions.up(oneWord(w.rest));
    } else if (command == "down") {
        errors = actions.down(oneWord(w.rest));
    } else if (command == "leave") {
        errors = actions.leave(oneWord(w.rest));
    } else if (command == "click") {
        errors = actions.click(oneWord(w.rest));
    } else if (command == "select") {
        errors = actions.select(integer<int>(w.rest));
    } else if (command == "tick") {
        errors = actions.tick(oneWord(w.rest));
    } else if (command == "chart") {
        const auto x = parseDouble(w.rest, '.');
        if (!x) throw ScriptError("'" + std::string(w.rest) + "' is no decimal number");
        errors = actions.chart(*x);
    } else if (command == "save") {
        errors = saveCommand(*window, fileArgument(w.rest));
    } else if (command == "open") {
        errors = openCommand(window, fileArgument(w.rest), version);
    } else if (command == "export-periods") {
        errors = exportPeriodsCommand(*window, fileArgument(w.rest));
    } else if (command == "print") {
        const std::string_view target = oneWord(w.rest);
        const auto dot = target.find('.');
        if (dot == std::string_view::npos) throw ScriptError("expected NAME.PROPERTY, found '" + std::string(target) + "'");
        for (const auto& printed : printProperty(*window, target.substr(0, dot), target.substr(dot + 1)))
            out << printed << '\n';
    } else {
        throw ScriptError("unknown command '" + std::string(command) + "'");
    }
    for (const auto& error : errors) out << "error: " << error << '\n';
}

// Whether the text is a version as the caption shows it: three whole numbers joined by points.
bool isVersion(std::string_view text) {
    int numbers = 0;
    for (std::size_t start = 0; start <= text.size(); ++numbers) {
        const auto point = std::min(text.find('.', start), text.size());
        const std::string_view number = text.substr(start, point - start);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
        start = point + 1;
    }
    return numbers == 3;
}

bool skipped(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#';
}

}  // namespace

int run(int argc, char** argv) {
    char separator = '.';
    std::string version = buildVersion();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--decimal-separator") == 0 && i + 1 < argc && std::strlen(argv[i + 1]) == 1) {
            separator = argv[++i][0];
        } else if (std::strcmp(argv[i], "--version") == 0 && i + 1 < argc && isVersion(argv[i + 1])) {
            version = argv[++i];
        } else {
            std::cerr << "usage: vorn-scenario [--decimal-separator C] [--version X.Y.Z] < script\n";
            return kScriptFailure;
        }
    }
    auto window = std::make_unique<MainForm>(separator, version);
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (skipped(line)) continue;
        try {
            runCommand(line, window, version, std::cout);
        } catch (const ScriptError& e) {
            std::cout.flush();
            std::cerr << "line " << number << ": " << e.what() << '\n';
            return kScriptFailure;
        }
    }
    return 0;
}

}  // namespace vorn::scenario

int main(int argc, char** argv) { return vorn::scenario::run(argc, argv); }
