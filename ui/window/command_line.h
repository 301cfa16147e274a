// The program's command line, read before the window system is reached: `vorn [opções] [arquivo]`.
// Its options are one table, from which the parser and the help text are both made; the few of
// Qt's own options that the program keeps are handed on to Qt.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::ui {

struct CommandLine {
    QString file;             // the session to open after start-up, absolute; "" for none
    QString batchTable;       // the table the batch reads, "" for no batch: no window then
    QString batchResults;     // where the batch writes
    int batchJobs = 0;        // --jobs: the batch's threads, 0 for one per core, -1 for a bad number
    QStringList qtArguments;  // the options handed on to Qt, with their values
    bool help = false;
    bool version = false;
};

// What the program says and ends with instead of opening its window.
struct Answer {
    int exitCode;
    QString text;  // printed whole
    bool toStandardError;
};

// `arguments` without the program's name. An unknown option, an option without its value or with
// an empty one, an option with a value given twice, more than one file, or a batch without its
// results file or with a session file is refused (exit 2, with the reason and the usage); --help
// and --version are answered (exit 0). Anything else opens the window.
struct ParsedCommandLine {
    CommandLine command;
    std::optional<Answer> answer;
};
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The usage and every option, in Portuguese.
QString helpText();

// Reads the process's command line: an answer is printed and ends the process there.
CommandLine readCommandLine(int argc, char** argv);

}  // namespace vorn::ui
