/*
 * Reads a script line by line and turns its commands into calls on a Driver, so the syntax does
 * not depend on the window behind it. runScript drops blank lines and comments and hands the rest
 * to runCommand, which cuts the line, converts the arguments, makes the call and prints the boxes
 * that come back. The helpers report malformed input by throwing ScriptError, which runScript
 * catches to stop at the first bad line.
 */
#include "script.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>

#include "text.h"

namespace vorn::scenario {

namespace {

// A command line cut into its word and the rest after one blank.
struct Words {
    std::string_view head, rest;
    bool more = false;  // a blank followed the head
};

// Cuts at the first blank only: "type edA 1 2" gives "type" and "edA 1 2", and a second cut gives
// "edA" and the text "1 2". The views point into the line, which must outlive them.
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
    // from_chars takes a minus sign but no plus sign or leading blank. An empty text, leftover
    // characters and a value out of range all fail: 12x stops at the x, and 3000000000 does not
    // fit a 32-bit int.
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw ScriptError("'" + std::string(text) + "' is no integer");
    return value;
}

void noArgument(const Words& w) {
    // Tests for the blank and not for the rest, so "show" followed by a lone blank is refused too.
    if (w.more) throw ScriptError("'" + std::string(w.head) + "' takes no argument");
}

// A file named by the rest of the line, relative to the current folder.
std::filesystem::path fileArgument(std::string_view rest) {
    if (rest.empty()) throw ScriptError("expected a file name");
    return std::filesystem::path(std::string(rest));
}

// Runs one command; the lines to print go to `out`.
void runCommand(std::string_view line, Driver& driver, std::ostream& out) {
    const Words w = cut(line);
    const std::string_view command = w.head;
    ErrorBoxes errors;
    std::string notice;  // the text of an information box, a line for each of its lines
    if (command == "show") {
        noArgument(w);
        errors = driver.show();
    } else if (command == "slide") {
        const Words args = cut(w.rest);
        errors = driver.slide(oneWord(args.head), integer<std::int64_t>(args.rest));
    } else if (command == "type") {
        const Words args = cut(w.rest);
        errors = driver.type(oneWord(args.head), args.rest);
    } else if (command == "up") {
        errors = driver.up(oneWord(w.rest));
    } else if (command == "down") {
        errors = driver.down(oneWord(w.rest));
    } else if (command == "leave") {
        errors = driver.leave(oneWord(w.rest));
    } else if (command == "enter") {
        errors = driver.enter(oneWord(w.rest));
    } else if (command == "click") {
        errors = driver.click(oneWord(w.rest));
    } else if (command == "select") {
        errors = driver.select(integer<int>(w.rest));
    } else if (command == "tick") {
        errors = driver.tick(oneWord(w.rest));
    } else if (command == "chart") {
        const auto x = parseDouble(w.rest, '.');
        if (!x) throw ScriptError("'" + std::string(w.rest) + "' is no decimal number");
        errors = driver.chart(*x);
    } else if (command == "save") {
        errors = driver.save(fileArgument(w.rest));
    } else if (command == "open") {
        errors = driver.open(fileArgument(w.rest));
    } else if (command == "export-periods") {
        errors = driver.exportPeriods(fileArgument(w.rest));
    } else if (command == "export-template") {
        errors = driver.exportTemplate(fileArgument(w.rest));
    } else if (command == "import") {
        const auto boxes = driver.importTable(fileArgument(w.rest));
        errors = boxes.errors;
        notice = boxes.summary;
    } else if (command == "export-chart") {
        errors = driver.exportChart(fileArgument(w.rest));
    } else if (command == "export-report") {
        errors = driver.exportReport(fileArgument(w.rest));
    } else if (command == "print") {
        const std::string_view target = oneWord(w.rest);
        const auto dot = target.find('.');
        if (dot == std::string_view::npos) throw ScriptError("expected NAME.PROPERTY, found '" + std::string(target) + "'");
        // Answered by the driver's modified() and caught here, before print, whose state fields do
        // not include it.
        if (target == "state.modified") {
            out << target << " = " << (driver.modified() ? "true" : "false") << '\n';
            return;
        }
        for (const auto& printed : driver.print(target.substr(0, dot), target.substr(dot + 1))) out << printed << '\n';
    } else {
        throw ScriptError("unknown command '" + std::string(command) + "'");
    }
    // A box of several lines: its first line after "error: ", each further one indented as far.
    for (const auto& message : errors) {
        std::string_view prefix = "error: ";
        // The <= lets an empty message still print its one "error: " line.
        for (std::size_t start = 0; start <= message.size();) {
            const auto end = std::min(message.find('\n', start), message.size());
            out << prefix << std::string_view(message).substr(start, end - start) << '\n';
            prefix = "       ";
            start = end + 1;
        }
    }
    // With <, an empty notice prints nothing, and a line break at the end adds no blank line.
    for (std::size_t start = 0; start < notice.size();) {
        const auto end = std::min(notice.find('\n', start), notice.size());
        out << "info: " << std::string_view(notice).substr(start, end - start) << '\n';
        start = end + 1;
    }
}

// The # counts only in the first column. An indented command is not skipped either: cut gives it
// an empty head, and it fails as unknown. The first test also catches the empty line, on which
// front() must not be called.
bool skipped(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#';
}

// Whether the text is a version as the caption shows it: three whole numbers joined by points.
bool isVersion(std::string_view text) {
    int numbers = 0;
    // The <= makes a point at the end open one more, empty number, so "1.2." is refused. "1.2.3"
    // has numbers starting at 0, 2 and 4, which makes three.
    for (std::size_t start = 0; start <= text.size(); ++numbers) {
        const auto point = std::min(text.find('.', start), text.size());
        const std::string_view number = text.substr(start, point - start);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
        start = point + 1;
    }
    return numbers == 3;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string_view program) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        // Guards the reads of argv[i + 1]. An option without its value, or with a malformed one,
        // falls through to the usage text.
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--decimal-separator") == 0 && valued && std::strlen(argv[i + 1]) == 1) {
            options.separator = argv[++i][0];
        } else if (std::strcmp(argv[i], "--version") == 0 && valued && isVersion(argv[i + 1])) {
            options.version = argv[++i];
        } else {
            std::cerr << "usage: " << program << " [--decimal-separator C] [--version X.Y.Z] < script\n";
            return std::nullopt;
        }
    }
    return options;
}

int runScript(std::istream& script, Driver& driver, std::ostream& out, std::ostream& errors) {
    std::string line;
    // Skipped lines count too, because continue still runs the increment, so the number reported
    // is the line's place in the script.
    for (long number = 1; std::getline(script, line); ++number) {
        // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
        // last argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (skipped(line)) continue;
        try {
            runCommand(line, driver, out);
        } catch (const ScriptError& e) {
            // Sends out the earlier output before the error is written, so the two keep their
            // order when both streams go to the same place.
            out.flush();
            errors << "line " << number << ": " << e.what() << '\n';
            return kScriptFailure;
        }
    }
    return 0;
}

}  // namespace vorn::scenario
