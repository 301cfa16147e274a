// The history's database: its schema (with a version), its periods by installation and time, and
// the queries of the history window. One object is one connection, used by the thread that made
// it. Every failure raises HistoryError with the user's message.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history_entry.h"
#include "history_location.h"
#include "set_index.h"

namespace vorn {

// The schema this program writes; a database with a newer one is refused.
inline constexpr int kHistorySchema = 1;

// A point of the chart over time: the means of the periods of one span of time.
struct HistoryChartPoint {
    std::int64_t time;  // the span's first period, milliseconds UTC
    double vorni, qe, qs;
    std::int64_t periods;
};

class HistoryDatabase {
public:
    // Opens (and creates where there is none) the database: WAL journal for SQLite, the schema's
    // tables, its version checked; with `checkIntegrity`, PRAGMA integrity_check first.
    HistoryDatabase(const HistoryLocation& location, bool checkIntegrity);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // All in one transaction: none or all are kept.
    void insert(std::span<const HistoryEntry> entries);

    std::int64_t count(const std::string& installation, TimeRange range = {});
    // The most recent entry, by time, then by order of insertion.
    std::optional<HistoryEntry> last(const std::string& installation);
    // Newest first, at most `limit` from `offset` on.
    std::vector<HistoryEntry> entries(const std::string& installation, TimeRange range, std::int64_t limit,
                                      std::int64_t offset = 0);
    // The four columns that the set index reads, of every period of the range, oldest first.
    std::vector<PeriodValues> setIndexValues(const std::string& installation, TimeRange range);
    // The periods of the range in `spans` equal spans of time, each span's means (empty spans left out).
    std::vector<HistoryChartPoint> chart(const std::string& installation, TimeRange range, int spans);
    // The first and last times of the installation's periods; nothing for none.
    std::optional<TimeRange> extent(const std::string& installation);
    // Removes the periods of the range; how many.
    std::int64_t remove(const std::string& installation, TimeRange range);

private:
    class Query;
    void prepareSchema();
    void execute(const QString& sql);
    std::int64_t installationKey(const std::string& installation, bool create);
    void readSetIndexValues(std::int64_t key, TimeRange range, std::vector<PeriodValues>& values);

    HistoryLocation location_;
    QString connection_;
};

}  // namespace vorn
