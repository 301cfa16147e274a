// The batch without a window: every row of a table of measurements entered in turn into a fresh
// window's arithmetic, and a table of results written, one row for each: its label (its number in
// the file where the table has no labels), Qe, Qs, Qr, CAD, CAIe, CAIs, VORNi (or the title's
// error text), the number of periods and VORNt of the periods table after the row, each with the
// window's digits. Both files stream, so memory stays flat whatever the length. The results are
// CSV in the convention of the table read, or a workbook where their name ends in ".xlsx".
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <iosfwd>

#include "xlsx_sheet.h"

namespace vorn {

inline constexpr int kBatchDone = 0;
inline constexpr int kBatchRowsWithoutIndex = 1;  // every row written, some with their error
inline constexpr int kBatchUnreadable = 2;        // nothing written; the reasons on `messages`
inline constexpr int kBatchInterrupted = 130;     // stopped: the results file as it was

// Rows between two progress lines on `messages`.
inline constexpr long kBatchProgressRows = 100000;

// Rows read, computed and written together: enough to keep every thread busy between two of the
// steps that take the rows in order, few enough to keep memory small (about 3 KB a row, two
// chunks in flight: the one computed and the one being read).
inline constexpr std::size_t kBatchChunkRows = 4096;

struct BatchOptions {
    // The threads that compute the rows, 0 for one per core: the results are the same bytes
    // whatever their number, and 1 computes every row on the calling thread.
    int jobs = 0;
    // Set (from any thread, or a signal handler) to end the run early, writing nothing.
    const std::atomic<bool>* stop = nullptr;
    std::size_t chunkRows = 0;  // 0 for kBatchChunkRows
    // A workbook's rows go on in a next sheet past this many (a test lowers it).
    long long rowsPerSheet = kSheetRows;
};

// `results` must not name the table itself. Every bad row is reported (the first twenty) before
// the batch ends with nothing written.
int runBatch(const std::filesystem::path& table, const std::filesystem::path& results, std::ostream& messages,
             const BatchOptions& options = {});

// The batch as the command line runs it: Ctrl+C (or SIGTERM) ends it at the next chunk of rows,
// leaves the results file as it was, and ends the program by the signal as it would have.
int runBatchUntilInterrupted(const std::filesystem::path& table, const std::filesystem::path& results,
                             std::ostream& messages, int jobs);

}  // namespace vorn
