/*
 * Checks the history database through its public calls, with most cases run once on a fresh SQLite
 * file and once on a fresh PostgreSQL database. SetUp fills in the location, and each case opens
 * HistoryDatabase on it, often a second time to see what was kept. Entries come from entryAt with
 * times counted from kStart, so the expected counts and positions follow by arithmetic. Plain SQL
 * connections and a forked writer stand in for other programs that touch the same data.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <csignal>
#include <numeric>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "history_cell.h"
#include "history_database.h"
#include "text.h"
#include "history_error.h"
#include "history_fixture.h"
#include "postgres_server.h"

namespace vorn::testing {
namespace {

// A whole hour, since 1,800,000,000 s is exactly 500,000 hours; the half-hour limits of the
// long-range removal therefore fall in the middle of an hour.
constexpr std::int64_t kStart = 1'800'000'000'000;  // milliseconds UTC
constexpr std::int64_t kStep = 1000;

enum class Backend { SQLite, PostgreSQL };

// The same cases on an SQLite file and on a PostgreSQL server.
class BackendTest : public HistoryTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        // First, because sqlite() places its file in the folder made here.
        HistoryTest::SetUp();
        if (GetParam() == Backend::SQLite) {
            location = sqlite();
            return;
        }
        std::string reason;
        PostgresServer* server = PostgresServer::shared(reason);
        // A machine without initdb skips the PostgreSQL cases, but an installed server that does
        // not start fails them, so a broken setup cannot pass for a missing one.
        if (!server && !std::filesystem::exists(PostgresServer::kInitdb)) GTEST_SKIP() << "no PostgreSQL server: " << reason;
        if (!server) GTEST_FAIL() << "the PostgreSQL server did not start: " << reason;
        location = server->freshDatabase();
    }
    // A connection of another program to the same database.
    QSqlDatabase raw(const char* name) const {
        QSqlDatabase db = QSqlDatabase::addDatabase(GetParam() == Backend::SQLite ? "QSQLITE" : "QPSQL", name);
        // An SQLite location leaves the database name empty and gives a file instead.
        db.setDatabaseName(location.database.isEmpty() ? location.file : location.database);
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setUserName(location.user);
        return db;
    }
    HistoryLocation location;
};

TEST_P(BackendTest, TenThousandPeriodsAnsweredByRange) {
    {
        HistoryDatabase db(location, true);
        std::vector<HistoryEntry> entries;
        for (int i = 0; i < 10000; ++i) entries.push_back(entryAt("a", kStart + i * kStep, 1 + i % 7));
        for (int i = 0; i < 100; ++i) entries.push_back(entryAt("b", kStart + i * kStep));
        db.insert(entries);
    }
    HistoryDatabase db(location, true);  // opened again: everything kept
    EXPECT_EQ(db.count("a"), 10000);
    EXPECT_EQ(db.count("b"), 100);
    EXPECT_EQ(db.count("none"), 0);
    // The end of a range is exclusive: periods 100 to 199 count, period 200 does not.
    EXPECT_EQ(db.count("a", {kStart + 100 * kStep, kStart + 200 * kStep}), 100);
    // The default end of a TimeRange leaves the range open, so only the last period, number 9999,
    // is in it.
    EXPECT_EQ(db.count("a", {kStart + 9999 * kStep, TimeRange{}.to}), 1);

    const auto newest = db.entries("a", {}, 3);
    ASSERT_EQ(newest.size(), 3U);
    EXPECT_EQ(newest[0].recordedAt, kStart + 9999 * kStep);
    EXPECT_EQ(newest[2].recordedAt, kStart + 9997 * kStep);
    // The range holds 50 periods, newest first; skipping 45 leaves numbers 4 down to 0, fewer than
    // the limit of 10, and the last of them is at kStart.
    const auto page = db.entries("a", {kStart, kStart + 50 * kStep}, 10, 45);
    ASSERT_EQ(page.size(), 5U);
    EXPECT_EQ(page.back().recordedAt, kStart);
    EXPECT_EQ(db.last("a")->recordedAt, kStart + 9999 * kStep);
    EXPECT_EQ(*db.last("a"), newest[0]);
    EXPECT_FALSE(db.last("none"));

    EXPECT_EQ(db.setIndexValues("a", {kStart, kStart + 10 * kStep}).size(), 10U);
    // Period 3 was written with an exit flow of 1 + 3 % 7 = 4.
    EXPECT_EQ(db.setIndexValues("a", {kStart, kStart + 10 * kStep})[3].Vs, Extended{4});  // oldest first

    const auto extent = db.extent("a");
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->from, kStart);
    // One millisecond past the newest period, so that the extent used as a range includes it.
    EXPECT_EQ(extent->to, kStart + 9999 * kStep + 1);
    const auto points = db.chart("a", {}, 50);
    EXPECT_LE(points.size(), 50U);
    // Grouping into points must neither lose a period nor count one twice.
    EXPECT_EQ(std::accumulate(points.begin(), points.end(), std::int64_t{0},
                              [](std::int64_t n, const HistoryChartPoint& p) { return n + p.periods; }),
              10000);
    EXPECT_NEAR(points.front().qs, 0.9, 1e-12);  // a mean of many

    // Installation b has periods at these same times, and its count below shows that the removal
    // keeps to one installation.
    EXPECT_EQ(db.remove("a", {kStart, kStart + 100 * kStep}), 100);
    EXPECT_EQ(db.count("a"), 9900);
    EXPECT_EQ(db.count("b"), 100);
}

TEST_P(BackendTest, KeepsOriginLabelAndCells) {
    HistoryDatabase db(location, true);
    // The semicolon, the curly quotes and the ç show that a label comes back unchanged through
    // either driver.
    const HistoryEntry imported = entryAt("a", kStart, 12.5, PeriodOrigin::Import, "Campanha; “março”");
    const HistoryEntry sensor = entryAt("a", kStart + 1, 3, PeriodOrigin::Sensor);
    db.insert(std::vector{imported, sensor});
    const auto both = db.entries("a", {}, 10);
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0], sensor);
    EXPECT_EQ(both[1], imported);
}

// The schema's version is checked: a newer one is refused, the database left as it is.
TEST_P(BackendTest, NewerSchemaIsRefused) {
    { HistoryDatabase db(location, true); }
    {
        QSqlDatabase other = raw("raw");
        ASSERT_TRUE(other.open());
        QSqlQuery(other).exec("UPDATE vorn_schema SET version = 7");
        other.close();
    }
    // Outside the block, because Qt wants no handle of a connection left when it is removed.
    QSqlDatabase::removeDatabase("raw");
    try {
        HistoryDatabase db(location, true);
        FAIL() << "a newer schema was opened";
    } catch (const HistoryError& e) {
        EXPECT_NE(std::string(e.what()).find("foi criado por uma versão mais nova do programa (esquema 7; esta versão usa o esquema 1)"),
                  std::string::npos)
            << e.what();
    }
}

// A process killed while it writes loses at most the period it was writing: the database opens
// whole, every period it holds complete.
TEST_P(BackendTest, KillDuringInsertsLeavesTheDatabaseWhole) {
    { HistoryDatabase db(location, true); }
    // The block above has closed its connection, so the child inherits none and opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            HistoryDatabase db(location, false);
            for (std::int64_t i = 0;; ++i) db.insert(std::vector{entryAt("a", kStart + i, 1 + static_cast<double>(i % 5))});
        } catch (...) {
        }
        // Leaves without running exit handlers or static destructors, which belong to the parent;
        // the one in PostgresServer would stop the server that both share.
        _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    HistoryDatabase db(location, true);  // integrity_check passes
    const std::int64_t n = db.count("a");
    EXPECT_GT(n, 0);
    // Newest first, so period i stands at n - 1 - i: with n = 3, period 0 is all[2]. A gap or an
    // incomplete period shows as an unequal entry.
    const auto all = db.entries("a", {}, n);
    ASSERT_EQ(static_cast<std::int64_t>(all.size()), n);
    for (std::int64_t i = 0; i < n; ++i) EXPECT_EQ(all[static_cast<std::size_t>(n - 1 - i)], entryAt("a", kStart + i, 1 + static_cast<double>(i % 5)));
}

// The fast reading of the window's cells gives exactly the parse of their text.
TEST(CellValue, IsTheParseOfTheText) {
    // The list mixes the usual three decimals with other forms, such as an exponent, a leading
    // space and a comma; where the parse gives no value, the fast reading must throw.
    for (const char* text : {"0.000", "0.001", "0.041", "0.843", "1.000", "10.000", "12.345", "999.999", "1000.000",
                             "-0.433", "123456789012345.678", "0.1", "7", "1e3", " 2.500", "2,500"}) {
        const auto parsed = parseExtended(text, '.');
        if (parsed) EXPECT_EQ(cellValue(text), *parsed) << text;
        else EXPECT_THROW(cellValue(text), ConversionError) << text;
    }
    // Every thousandth from 0.000 to 199.999; 12345 units, for example, make "12.345".
    for (int units = 0; units < 200000; ++units) {
        char text[32];
        std::snprintf(text, sizeof text, "%d.%03d", units / 1000, units % 1000);
        ASSERT_EQ(cellValue(text), *parseExtended(text, '.')) << text;
    }
}

// A range longer than two days is charted from the sums of its hours, which a removal keeps right.
TEST_P(BackendTest, LongRangesChartTheirHours) {
    HistoryDatabase db(location, true);
    constexpr std::int64_t kMinute = 60 * 1000;
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < 6 * 24 * 60; ++i) entries.push_back(entryAt("a", kStart + i * kMinute, 1, PeriodOrigin::Timer));
    // Days alternate: minutes 0 to 1439 get 0.400, minutes 1440 to 2879 get 0.800, and so on. A
    // point that mixed two days would have a mean between them.
    for (auto& e : entries) e.cells[5] = (e.recordedAt - kStart) / (24 * 60 * kMinute) % 2 ? "0.800" : "0.400";
    db.insert(entries);
    const auto total = [](const std::vector<HistoryChartPoint>& points) {
        std::int64_t n = 0;
        for (const auto& p : points) n += p.periods;
        return n;
    };
    const auto days = db.chart("a", {}, 6);
    ASSERT_EQ(days.size(), 6U);
    EXPECT_EQ(total(days), 6 * 24 * 60);
    EXPECT_NEAR(days[0].qs, 0.4, 1e-9);
    EXPECT_NEAR(days[1].qs, 0.8, 1e-9);
    // The second day removed, from the middle of an hour to the middle of another.
    const std::int64_t day = 24 * 60 * kMinute;
    // Minutes 1470 to 2909 go, 1440 periods. The first and last hours touched each keep half of
    // their periods, so their sums must be corrected and not just dropped.
    EXPECT_EQ(db.remove("a", {kStart + day + 30 * kMinute, kStart + 2 * day + 30 * kMinute}), 24 * 60);
    const auto after = db.chart("a", {}, 6 * 24);
    // The chart's own total must agree with the count of the periods left, 7200.
    EXPECT_EQ(total(after), 5 * 24 * 60);
    EXPECT_EQ(db.count("a"), 5 * 24 * 60);
}

INSTANTIATE_TEST_SUITE_P(Databases, BackendTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& param) { return param.param == Backend::SQLite ? std::string("SQLite") : std::string("PostgreSQL"); });

}  // namespace
}  // namespace vorn::testing
