// Recovery files in their folder: a run's own file holds its session only while there is work in
// it, and a start takes only the files whose runs are gone, each once.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "session_error.h"
#include "session_file.h"
#include "session_fixture.h"
#include "session_recovery.h"
#include "user_input.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

using RecoveryFiles = FolderTest;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RecoveryFiles, TheRunsOwnFileHoldsTheSessionOnlyWhileItHasWork) {
    const fs::path recovery = folder / "dados" / "recuperacao";  // made when missing
    auto own = RecoveryFile::create(recovery);
    ASSERT_NE(own, nullptr);
    fs::path lock = own->file();
    lock.replace_extension(".lock");
    EXPECT_EQ(contents(lock), std::to_string(::getpid()) + "\n");
    EXPECT_FALSE(fs::exists(own->file()));

    const auto window = shownWindow(',');
    UserInput input(window->form.focus());
    input.type(window->form.flow(Flow::Vd).editor, "2000");
    input.commitEdit();
    ASSERT_TRUE(own->write(*window));
    const std::string written = sessionText(*window);
    EXPECT_EQ(contents(own->file()), written);
    // An edit in progress below its editor's minimum would not open again: the file keeps the
    // session before it.
    input.type(window->form.flow(Flow::Vd).editor, "5");
    EXPECT_FALSE(own->write(*window));
    EXPECT_EQ(contents(own->file()), written);
    input.commitEdit();  // clamped to 10,00
    ASSERT_TRUE(own->write(*window));
    EXPECT_EQ(contents(own->file()), sessionText(*window));

    own->discard();
    EXPECT_FALSE(fs::exists(own->file()));
    ASSERT_TRUE(own->write(*window));
    own.reset();  // the run ends as it should
    EXPECT_EQ(namesIn(recovery), std::vector<std::string>{});
}

TEST_F(RecoveryFiles, AStartTakesTheFilesOfRunsThatAreGoneEachOnceNewestFirst) {
    const auto window = shownWindow('.');
    auto running = RecoveryFile::create(folder);
    ASSERT_TRUE(running->write(*window));
    // Runs that did not end: their lock files are held by nobody.
    const auto now = fs::file_time_type::clock::now();
    const auto leftBehind = [&](const char* stem, int minutesAgo, bool withSession) {
        write(folder / (std::string(stem) + ".lock"), "4242\n");
        if (!withSession) return;
        write(folder / (std::string(stem) + ".vorn"), sessionText(*window));
        fs::last_write_time(folder / (std::string(stem) + ".vorn"), now - std::chrono::minutes(minutesAgo));
    };
    leftBehind("sessao-1-11", 20, true);
    leftBehind("sessao-2-22", 5, true);
    leftBehind("sessao-3-33", 0, false);  // nothing unsaved when it ended: the lock alone
    write(folder / ".sessao-3-33.vorn.Ab12Cd", "{");  // a first write that the run's end cut short
    write(folder / ".sessao-2-22.vorn.Ef34Gh", "{");
    write(folder / "sessao-4-44.vorn", "{}");  // no lock: no run's file
    write(folder / "notas.txt", "");

    auto first = takeLeftOverSessions(folder);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].file, folder / "sessao-2-22.vorn");
    EXPECT_EQ(first[1].file, folder / "sessao-1-11.vorn");
    EXPECT_FALSE(fs::exists(folder / "sessao-3-33.lock"));
    EXPECT_FALSE(fs::exists(folder / ".sessao-3-33.vorn.Ab12Cd"));
    // A second start meanwhile takes neither them nor the running window's file.
    EXPECT_TRUE(takeLeftOverSessions(folder).empty());

    first[0].discard();  // restored or declined
    EXPECT_FALSE(fs::exists(folder / ".sessao-2-22.vorn.Ef34Gh"));
    first.clear();       // offered, not answered: offered again at the next start
    const auto again = takeLeftOverSessions(folder);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].file, folder / "sessao-1-11.vorn");

    fs::path runningLock = running->file();
    runningLock.replace_extension(".lock");
    EXPECT_EQ(FileLock::takeAbandoned(runningLock), nullptr);
    EXPECT_TRUE(fs::exists(running->file()));
}

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// Unsaved work is the user's alone: the folder, even one made wider before, and every file in it.
TEST_F(RecoveryFiles, TheFolderAndItsFilesAreTheUsersAlone) {
    const fs::path recovery = folder / "recuperacao";
    ::umask(022);
    auto own = RecoveryFile::create(recovery);
    EXPECT_EQ(modeOf(recovery), 0700u);
    const auto window = shownWindow('.');
    ASSERT_TRUE(own->write(*window, {folder / "caso.vorn", fileStamp(folder)}));
    for (const auto& entry : fs::directory_iterator(recovery)) EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
    own.reset();

    fs::permissions(recovery, fs::perms(0755));
    own = RecoveryFile::create(recovery);
    EXPECT_EQ(modeOf(recovery), 0700u);
}

TEST_F(RecoveryFiles, AFolderThatCannotHoldThemIsNamed) {
    write(folder / "dados", "not a folder");
    try {
        RecoveryFile::create(folder / "dados" / "recuperacao");
        ADD_FAILURE() << "created";
    } catch (const SessionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "não é possível gravar na pasta “" + (folder / "dados" / "recuperacao").string() +
                      "” (o caminho passa por algo que não é uma pasta)");
    }
}

// A left-over session knows the file it belonged to, with its stamp then, and its periods.
TEST_F(RecoveryFiles, ALeftOverSessionKnowsItsFileAndItsPeriods) {
    const auto window = shownWindow('.');
    scenario::Actions(*window).click("btnAdicionaIntervalo");
    scenario::Actions(*window).click("btnAdicionaIntervalo");
    write(folder / "caso\nnovo.vorn", "{}");
    const SessionOrigin origin{folder / "caso\nnovo.vorn", fileStamp(folder / "caso\nnovo.vorn")};
    ASSERT_TRUE(origin.stamp);
    {
        auto own = RecoveryFile::create(folder / "recuperacao");
        ASSERT_TRUE(own->write(*window, origin));
        // The run ends without removing its files, as a killed one does.
        const fs::path kept = folder / "kept";
        fs::create_directory(kept);
        for (const auto& entry : fs::directory_iterator(folder / "recuperacao"))
            fs::copy(entry.path(), kept / entry.path().filename());
        own.reset();
        for (const auto& entry : fs::directory_iterator(kept)) fs::rename(entry.path(), folder / "recuperacao" / entry.path().filename());
    }
    const auto leftOvers = takeLeftOverSessions(folder / "recuperacao");
    ASSERT_EQ(leftOvers.size(), 1u);
    EXPECT_EQ(leftOvers[0].origin, origin);
    EXPECT_EQ(leftOvers[0].periodCount(), 2);
}

}  // namespace
}  // namespace vorn::testing
