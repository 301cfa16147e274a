/*
 * Turns the arguments into a CommandLine or into an Answer that ends the program. parseCommandLine
 * looks each option up in kOptions and lets the entry's take function store the value; the checks
 * that involve several options wait until the loop is over, so the order of the options does not
 * matter. The first problem found ends the parsing with a refusal. helpText reads the same table,
 * and readCommandLine is the part that prints and exits.
 */
#include "command_line.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "version.h"

namespace vorn::ui {

namespace {

constexpr int kMaxBatchJobs = 1024;

constexpr const char* kUsage = "Uso: vorn [opções] [arquivo]\n     vorn --batch TABELA.csv --output RESULTADOS.csv [--jobs N]";

struct Option {
    const char* shortName;  // "" for none
    const char* longName;
    const char* valueName;  // nullptr: the option takes no value
    const char* description;
    // Runs after the value has passed the parser's checks; an option without a value gets an empty
    // string. The name is the one typed, without any "=value".
    void (*take)(CommandLine& command, const QString& name, const QString& value);
};

// Name and value go on as two arguments, so "-platform=offscreen" reaches Qt as "-platform" and
// "offscreen".
void handOnToQt(CommandLine& command, const QString& name, const QString& value) {
    command.qtArguments << name << value;
}

const Option kOptions[] = {
    {"-h", "--help", nullptr, "Mostra esta ajuda e termina.",
     [](CommandLine& command, const QString&, const QString&) { command.help = true; }},
    {"-v", "--version", nullptr, "Mostra a versão e termina.",
     [](CommandLine& command, const QString&, const QString&) { command.version = true; }},
    {"", "--batch", "TABELA.csv", "Calcula as linhas da tabela de medições, sem janela.",
     [](CommandLine& command, const QString&, const QString& value) { command.batchTable = value; }},
    {"", "--output", "RESULTADOS.csv", "O arquivo em que --batch grava os resultados.",
     [](CommandLine& command, const QString&, const QString& value) { command.batchResults = value; }},
    {"", "--jobs", "N", "Quantos núcleos o --batch usa (todos, sem esta opção).",
     [](CommandLine& command, const QString&, const QString& value) {
         // Text that is no whole number, and numbers outside 1 to 1024, become -1. An explicit 0
         // does too, since 0 stands for an absent --jobs; parseCommandLine refuses the -1 later,
         // when it knows whether there is a batch.
         bool whole = false;
         const int n = value.toInt(&whole);
         command.batchJobs = whole && n >= 1 && n <= kMaxBatchJobs ? n : -1;
     }},
    {"", "-platform", "NOME", "Plataforma do Qt: xcb, wayland ou offscreen.", handOnToQt},
    {"", "-display", "TELA", "A tela do X em que a janela abre (plataforma xcb).", handOnToQt},
};

QString utf8(const char* text) { return QString::fromUtf8(text); }

// "-h, --help" or "-display TELA": the left column of the help.
QString optionNames(const Option& option) {
    QString names = *option.shortName ? utf8(option.shortName) + QStringLiteral(", ") : QString();
    names += utf8(option.longName);
    if (option.valueName) names += u' ' + utf8(option.valueName);
    return names;
}

Answer refused(const QString& reason) {
    return {2,
            QStringLiteral("vorn: ") + reason + u'\n' + utf8(kUsage) +
                QStringLiteral("\nUse “vorn --help” para ver as opções.\n"),
            true};
}

const Option* findOption(const QString& name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions), [&name](const Option& option) {
        return name == utf8(option.longName) || (*option.shortName && name == utf8(option.shortName));
    });
    return found == std::end(kOptions) ? nullptr : found;
}

}  // namespace

QString helpText() {
    struct Row {
        QString left;
        const char* description;
    };
    std::vector<Row> options;
    for (const Option& option : kOptions) options.push_back({optionNames(option), option.description});
    const Row file{QStringLiteral("arquivo"), "Sessão (.vorn) a abrir após a partida."};
    // The widest left column sets where the descriptions start, the file's row included. "--output
    // RESULTADOS.csv" has 23 characters, so each left column is padded to 25 and, after the indent
    // of 2, the descriptions line up 27 characters in.
    qsizetype width = file.left.size();
    for (const Row& row : options) width = std::max(width, row.left.size());
    const auto line = [width](const Row& row) {
        return QStringLiteral("  ") + row.left.leftJustified(width + 2) + utf8(row.description) + u'\n';
    };
    QString text = utf8(kUsage) + QStringLiteral("\nSimulador VORN do índice de qualidade do uso da água.\n\nOpções:\n");
    for (const Row& row : options) text += line(row);
    text += QStringLiteral("\nArgumento:\n") + line(file);
    return text;
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    ParsedCommandLine parsed;
    CommandLine& command = parsed.command;
    QStringList files;
    QStringList given;  // the options with a value met so far, by their long name
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" counts as a file name, as does everything after "--".
        if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {  // what follows is a file, even if it starts with '-'
            optionsEnded = true;
            continue;
        }
        // Only the first '=' separates: "--output=a=b.csv" gives the name "--output" and the value
        // "a=b.csv".
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option* option = findOption(name);
        if (!option) {
            parsed.answer = refused(QStringLiteral("opção desconhecida: ") + name);
            return parsed;
        }
        QString value;
        if (!option->valueName) {
            if (equals >= 0) {
                parsed.answer = refused(QStringLiteral("a opção ") + name + QStringLiteral(" não leva valor"));
                return parsed;
            }
        } else if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value even if it looks like an option, and the increment
            // keeps the loop from reading it again. "--batch --output r.csv" thus takes "--output"
            // as the table and r.csv as a session file, which the check after the loop refuses.
            value = arguments[++i];
        } else {
            parsed.answer = refused(QStringLiteral("a opção ") + name + QStringLiteral(" precisa de um valor (") +
                                    utf8(option->valueName) + u')');
            return parsed;
        }
        if (option->valueName) {
            // An empty value or a second one would leave the batch writing where the user did not mean.
            if (value.isEmpty()) {
                parsed.answer = refused(QStringLiteral("a opção ") + name + QStringLiteral(" precisa de um valor (") +
                                        utf8(option->valueName) + QStringLiteral("), não vazio"));
                return parsed;
            }
            // Only options with a value are checked for repeats; giving --help twice just sets the
            // same flag again.
            if (given.contains(utf8(option->longName))) {
                parsed.answer = refused(QStringLiteral("a opção ") + utf8(option->longName) +
                                        QStringLiteral(" foi dada mais de uma vez"));
                return parsed;
            }
            given << utf8(option->longName);
        }
        option->take(command, name, value);
    }
    if (files.size() > 1) {
        parsed.answer = refused(QStringLiteral("só um arquivo pode ser aberto; foram dados ") +
                                QString::number(files.size()));
        return parsed;
    }
    const bool batch = !command.batchTable.isEmpty();
    // Refuses a table without results, results without a table, and a batch with a session file.
    // With --output alone, batch is false while the results are not empty, so the two sides
    // differ.
    if (batch != !command.batchResults.isEmpty() || (batch && !files.isEmpty())) {
        parsed.answer = refused(QStringLiteral("--batch e --output vão juntos, sem arquivo de sessão"));
        return parsed;
    }
    // Comes before the range check, so a bad number without --batch is answered with the missing
    // batch; -1 counts as given here.
    if (command.batchJobs != 0 && !batch) {
        parsed.answer = refused(QStringLiteral("--jobs vale só com --batch"));
        return parsed;
    }
    if (command.batchJobs < 0) {
        parsed.answer = refused(QStringLiteral("--jobs precisa de um número inteiro de 1 a ") + QString::number(kMaxBatchJobs));
        return parsed;
    }
    // Made absolute against the current folder now, so a later change of folder cannot alter which
    // file is meant.
    if (!files.isEmpty()) command.file = QFileInfo(files.front()).absoluteFilePath();
    // Reached only by a line that passed the checks: "--help --jobs 2" is refused rather than
    // answered. With both flags set, help wins over version.
    if (command.help)
        parsed.answer = Answer{0, helpText(), false};
    else if (command.version)
        parsed.answer = Answer{0, QStringLiteral("vorn ") + QString::fromStdString(vorn::buildVersion()) + u'\n', false};
    return parsed;
}

// Returns only when there is no answer, so the caller can go straight on to the batch or the
// window.
CommandLine readCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    ParsedCommandLine parsed = parseCommandLine(arguments);
    if (const auto& answer = parsed.answer) {
        std::FILE* stream = answer->toStandardError ? stderr : stdout;
        std::fputs(answer->text.toUtf8().constData(), stream);
        std::fflush(stream);
        std::exit(answer->exitCode);
    }
    // A member of a local is not moved implicitly on return; without std::move the command would
    // be copied.
    return std::move(parsed.command);
}

}  // namespace vorn::ui
