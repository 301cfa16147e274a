/*
 * Spoils a history in one of several ways, then records three periods through a HistoryWriter and
 * checks that exactly one message comes back, with the right reason. Each row of kFailures
 * prepares the location through its spoil function, and the test hands the result to reportsOf.
 * Cases that rest on file permissions go through reportsOfNobody when the tests run as root.
 * TearDown lets go of the lock before the folder is deleted.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "history_database.h"
#include "history_writer.h"
#include "history_fixture.h"

namespace vorn::testing {
namespace {

// Makes a sound history under another installation than the writer's. The connection closes on
// return, so a spoil function can then change the file from outside.
void fill(const HistoryLocation& location, int periods) {
    HistoryDatabase db(location, true);
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < periods; ++i) entries.push_back(entryAt("other", i));
    db.insert(entries);
}

// Named ahead because Failure holds a function that takes the fixture, while the fixture is
// parameterised by Failure.
class FailureTest;

// A history made unusable in one way, and the words its message must hold.
struct Failure {
    const char* name;
    std::function<void(FailureTest&, HistoryLocation&)> spoil;
    const char* message;
    bool needsNonRoot = false;  // permissions do not stop root: run as nobody there
};

class FailureTest : public HistoryTest, public ::testing::WithParamInterface<Failure> {
protected:
    void TearDown() override {
        if (holder.isOpen()) {
            QSqlQuery(holder).exec("ROLLBACK");
            holder.close();
        }
        // The member is itself a handle of the connection, so it is emptied before the name is
        // removed. In cases that never took the lock, both steps do nothing.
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
        // Opened for reading as well, because opening for output alone would truncate the file.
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
         // Enough periods for the file to reach past the bytes overwritten below, which start at
         // 20 * 4096 = 81,920. The start of the file stays intact, so it still looks like an
         // SQLite database.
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
         // With the limit equal to the present size, the long labels that reportsOf writes find no
         // room.
         l.pageLimit = pages.value(0).toLongLong();
         // The query and the handle both go before the connection's name is removed.
         pages = QSqlQuery();
         raw.close();
         raw = QSqlDatabase();
         QSqlDatabase::removeDatabase("size");
     },
     "está cheio: não há mais espaço no disco"},
    {"ReadOnly",
     [](FailureTest&, HistoryLocation& l) {
         // Filled while the file can still be written; the write permission goes afterwards.
         fill(l, 1);
         using std::filesystem::perms;
         std::filesystem::permissions(l.file.toStdString(), perms::owner_read | perms::group_read | perms::others_read);
     },
     "é somente leitura", true},
    {"ReadOnlyFolder",
     [](FailureTest&, HistoryLocation& l) {
         std::filesystem::create_directory(std::filesystem::path(l.file.toStdString()).parent_path() / "fechada");
         l.file = QString::fromStdString((std::filesystem::path(l.file.toStdString()).parent_path() / "fechada" / "h.db").string());
         // The file's path already leads into the new folder, so that folder loses its write
         // permission and the test's own keeps it. No h.db exists there, and none can be created.
         std::filesystem::permissions(std::filesystem::path(l.file.toStdString()).parent_path(),
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
     },
     "não pode ser aberto: a pasta ou o arquivo não o permite", true},
};

// The messages that a writer of the spoilt history reported, with three periods recorded.
std::vector<std::string> reportsOf(const HistoryLocation& location) {
    std::vector<std::string> reports;
    // The handler runs on the writer's thread, so the list needs a lock.
    std::mutex reported;
    // Declared after the list and the mutex, the writer is destroyed before them, and its thread
    // has ended by the time they go.
    HistoryWriter writer(location, [&](const std::string& message) {
        const std::lock_guard lock(reported);
        reports.push_back(message);
    });
    for (int i = 0; i < 3; ++i) {
        // Large enough to need pages of its own.
        writer.record(entryAt("a", i, 8, PeriodOrigin::Hand, std::string(5000, 'x')));
        // Keeps each period in a batch of its own, which gives the writer three occasions to
        // report instead of one.
        writer.flush();
    }
    // An added line makes the count two, so the test's check for a single report fails with it.
    if (reports.size() == 1 && writer.failure() != reports[0]) reports.push_back("the writer's failure differs");
    return reports;
}

// As reportsOf, in a process of the user nobody: root writes where permissions forbid it.
std::vector<std::string> reportsOfNobody(const std::filesystem::path& folder, const HistoryLocation& location) {
    constexpr uid_t kNobody = 65534;
    // The temporary folder is open to its owner alone, so nobody could not enter it otherwise.
    if (chown(folder.c_str(), kNobody, kNobody) != 0) return {"the folder cannot be given to nobody"};
    int pipe[2];
    if (::pipe(pipe) != 0) return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(pipe[0]);
        // Groups first and the user last: once the user is changed, the process may no longer
        // change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
        std::string out;
        for (const auto& r : reportsOf(location)) out += r + '\n';
        const bool written = write(pipe[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(written ? 0 : 1);
    }
    // The parent's copy of the writing end must be closed, or the read below would never see the
    // end of the data.
    close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::string> reports;
    // Each report ends in a newline: "a\nb\n" gives "a" and "b".
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        reports.push_back(text.substr(start, end - start));
    return reports;
}

// Reported once, with its reason; the periods recorded after are dropped without another word.
TEST_P(FailureTest, IsReportedOnceAndTheHistoryStops) {
    HistoryLocation location = sqlite();
    GetParam().spoil(*this, location);
    const auto reports = GetParam().needsNonRoot && geteuid() == 0 ? reportsOfNobody(folder, location) : reportsOf(location);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NE(reports[0].find(GetParam().message), std::string::npos) << reports[0];
    // Found at position 0, so the message begins with these words.
    EXPECT_EQ(reports[0].rfind("O histórico “", 0), 0U) << reports[0];
}

INSTANTIATE_TEST_SUITE_P(Histories, FailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vorn::testing
