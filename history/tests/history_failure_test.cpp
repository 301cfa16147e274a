#include <QSqlDatabase>
#include <QSqlQuery>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "history_database.h"
#include "history_writer.h"
#include "history_fixture.h"

namespace vorn::testing {
namespace {

void fill(const HistoryLocation& location, int periods) {
    HistoryDatabase db(location, true);
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < periods; ++i) entries.push_back(entryAt("other", i));
    db.insert(entries);
}

class FailureTest;

// A history made unusable in one way, and the words its message must hold.
struct Failure {
    const char* name;
    std::function<void(FailureTest&, HistoryLocation&)> spoil;
    const char* message;
    bool needsNonRoot = false;  // permissions do not stop root
};

class FailureTest : public HistoryTest, public ::testing::WithParamInterface<Failure> {
protected:
    void TearDown() override {
        if (holder.isOpen()) {
            QSqlQuery(holder).exec("ROLLBACK");
            holder.close();
        }
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
        HistoryTest::TearDown();
    }

public:
    // Another program that holds the file's write lock.
    void holdLock(const HistoryLocation& location) {
        holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(location.file);
        ASSERT_TRUE(holder.open());
        ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
    }
    void overwrite(const HistoryLocation& location, std::streamoff at, const std::string& bytes) {
        std::fstream file(location.file.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    QSqlDatabase holder;
};

const Failure kFailures[] = {
    {"LockedByAnotherWindow",
     [](FailureTest& t, HistoryLocation& l) {
         fill(l, 1);
         t.holdLock(l);
     },
     "está bloqueado por outra janela ou outro programa"},
    {"NotADatabase",
     [](FailureTest&, HistoryLocation& l) { std::ofstream(l.file.toStdString()) << std::string(8192, 'x'); },
     "está corrompido"},
    {"DamagedPages",
     [](FailureTest& t, HistoryLocation& l) {
         fill(l, 2000);
         // Two pages from the middle of the periods' pages.
         t.overwrite(l, 20 * 4096, std::string(2 * 4096, '\x7f'));
     },
     "está corrompido"},
    {"FullDisk",
     [](FailureTest&, HistoryLocation& l) {
         fill(l, 1);
         // The pages the file has now: not one more.
         QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "size");
         raw.setDatabaseName(l.file);
         raw.open();
         QSqlQuery pages(raw);
         pages.exec("PRAGMA page_count");
         pages.next();
         l.pageLimit = pages.value(0).toLongLong();
         pages = QSqlQuery();
         raw.close();
         raw = QSqlDatabase();
         QSqlDatabase::removeDatabase("size");
     },
     "está cheio: não há mais espaço no disco"},
    {"ReadOnly",
     [](FailureTest&, HistoryLocation& l) {
         fill(l, 1);
         std::filesystem::permissions(l.file.toStdString(), std::filesystem::perms::owner_read);
     },
     "é somente leitura", true},
    {"ReadOnlyFolder",
     [](FailureTest&, HistoryLocation& l) {
         std::filesystem::create_directory(std::filesystem::path(l.file.toStdString()).parent_path() / "fechada");
         l.file = QString::fromStdString((std::filesystem::path(l.file.toStdString()).parent_path() / "fechada" / "h.db").string());
         std::filesystem::permissions(std::filesystem::path(l.file.toStdString()).parent_path(),
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
     },
     "não pode ser usado", true},
};

// Reported once, with its reason; the periods recorded after are dropped without another word.
TEST_P(FailureTest, IsReportedOnceAndTheHistoryStops) {
    if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root writes where permissions forbid it";
    HistoryLocation location = sqlite();
    GetParam().spoil(*this, location);
    std::vector<std::string> reports;
    std::mutex reported;
    {
        HistoryWriter writer(location, [&](const std::string& message) {
            const std::lock_guard lock(reported);
            reports.push_back(message);
        });
        for (int i = 0; i < 3; ++i) {
            // Large enough to need pages of its own.
            writer.record(entryAt("a", i, 8, PeriodOrigin::Hand, std::string(5000, 'x')));
            writer.flush();
        }
        ASSERT_TRUE(writer.failure());
        EXPECT_EQ(*writer.failure(), reports.at(0));
    }
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NE(reports[0].find(GetParam().message), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0].rfind("O histórico “", 0), 0U) << reports[0];
}

INSTANTIATE_TEST_SUITE_P(Histories, FailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vorn::testing
