/*
 * Scans all the arguments before deciding anything, since `--batch` may come after an option
 * unknown here: without it the result is empty, and with it a mistake seen anywhere gives the
 * usage line instead of a run.
 */
#include "batch_command.h"

#include <ostream>
#include <string_view>

#include "batch.h"

namespace vorn {

std::optional<int> batchFromCommandLine(int argc, char** argv, std::ostream& messages) {
    bool asked = false;
    const char* table = nullptr;
    const char* results = nullptr;
    bool wrong = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool valued = i + 1 < argc;
        if (option == "--batch") {
            asked = true;
            // Tested before the assignment below, so a repeated `--batch` finds `table` set and
            // counts as a mistake.
            wrong = wrong || !valued || table;
            if (valued) table = argv[++i];
        } else if (option == "--output") {
            wrong = wrong || !valued || results;
            if (valued) results = argv[++i];
        } else {
            wrong = true;
        }
    }
    if (!asked) return std::nullopt;
    if (wrong || !table || !results) {
        messages << "uso: vorn --batch TABELA.csv --output RESULTADOS.csv" << std::endl;
        return kBatchUnreadable;
    }
    return runBatch(table, results, messages);
}

}  // namespace vorn
