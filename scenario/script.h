// The scenario scripts: one command a line, read from a stream and carried out by a driver, with
// the lines that the script prints written out. The headless runner and the window runner read
// the same scripts and differ only in their drivers: the one acts on the headless window's
// controls, the other delivers the user's input to the Qt window's widgets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "user_action.h"

namespace vorn::scenario {

// A script names no control, or a control of the wrong kind, or a property it lacks, or its
// command is malformed.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each command returns the messages of the error boxes that it ended in, in the order they opened.
class Driver {
public:
    virtual ~Driver() = default;

    virtual ErrorBoxes show() = 0;  // the first showing of the window; later ones do nothing
    virtual ErrorBoxes slide(std::string_view slider, std::int64_t position) = 0;
    virtual ErrorBoxes type(std::string_view editor, std::string_view text) = 0;  // the whole text replaced
    virtual ErrorBoxes up(std::string_view editor) = 0;
    virtual ErrorBoxes down(std::string_view editor) = 0;
    virtual ErrorBoxes leave(std::string_view editor) = 0;
    // The Enter key in the editor: its edit committed as its focus loss would, the focus kept there.
    virtual ErrorBoxes enter(std::string_view editor) = 0;
    virtual ErrorBoxes click(std::string_view control) = 0;  // a check box, push button or menu label
    virtual ErrorBoxes select(int row) = 0;                  // a period row of grdPeriodos; others are ignored
    virtual ErrorBoxes tick(std::string_view timer) = 0;
    virtual ErrorBoxes chart(double xValue) = 0;  // a mouse button down at the column of this axis value
    // The file commands, as the "Arquivo" menu runs them; `open` replaces the window by the opened one.
    virtual ErrorBoxes save(const std::filesystem::path& file) = 0;
    virtual ErrorBoxes open(const std::filesystem::path& file) = 0;
    virtual ErrorBoxes exportPeriods(const std::filesystem::path& file) = 0;
    // The tables of measurements, as the "Arquivo" menu runs them. The import's result is its
    // error boxes and the text of the box that closes it (empty where the table was refused).
    struct ImportBoxes {
        ErrorBoxes errors;
        std::string summary;
    };
    virtual ImportBoxes importTable(const std::filesystem::path& file) = 0;
    virtual ErrorBoxes exportTemplate(const std::filesystem::path& file) = 0;
    // The exports that only the window draws, the chart picture and the report; a runner without
    // the window answers with an error line that says so.
    virtual ErrorBoxes exportChart(const std::filesystem::path& file) = 0;
    virtual ErrorBoxes exportReport(const std::filesystem::path& file) = 0;

    // The live sources (live_commands.h): an address refused is an error box.
    virtual ErrorBoxes source(std::string_view editor, std::string_view address) = 0;
    virtual ErrorBoxes reading(std::string_view editor, std::string_view payload) = 0;
    virtual ErrorBoxes await(std::string_view editor, double seconds) = 0;

    // The printed lines of a property, "NAME.PROPERTY = VALUE".
    virtual std::vector<std::string> print(std::string_view name, std::string_view property) = 0;
    // Whether the session differs from the one last saved, opened or started fresh
    // (`print state.modified`).
    virtual bool modified() = 0;
};

// What both runners take on their command line: --decimal-separator C gives the form the
// separator C instead of '.'; --version X.Y.Z (three whole numbers) gives it that version for its
// caption instead of the build's, so that a case does not depend on the build.
// --history FILE records every period in the SQLite history FILE, which `print history.*` reads.
struct Options {
    char separator = '.';
    std::optional<std::string> version;
    std::optional<std::filesystem::path> history;
};

// The options, or nothing (after a usage message on standard error) when they do not parse.
std::optional<Options> parseOptions(int argc, char** argv, std::string_view program);

// The exit status of a script error (with its line number on `errors`) or of bad options.
inline constexpr int kScriptFailure = 2;

// Runs the script to its end or to its first script error; the exit status.
int runScript(std::istream& script, Driver& driver, std::ostream& out, std::ostream& errors);

}  // namespace vorn::scenario
