// Saving as the file system has it: links, permissions, owners, size limits and failing disks.
// Every writer of the program (sessions, the CSV, the chart, the report) writes through
// writeFileAtomically, so it is tested here on its own. A save either writes the new content where
// the user expects it, leaving no temporary file, or fails with its message and leaves every
// file, link and folder exactly as it was.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <map>

#include "child_process.h"
#include "file_error.h"
#include "file_io.h"
#include "folder_fixture.h"
#include "posix_file.h"

namespace vorn::testing {

namespace {

using std::filesystem::path;
namespace fs = std::filesystem;

// Longer than the size limit of the cases that set one.
const std::string kNewContent = std::string(300, 'n') + "\n";

// Every entry under the folder, links not followed: what it is, with its mode, owner, group,
// number of links, inode and content.
void addTree(const path& folder, const path& under, std::map<std::string, std::string>& entries) {
    for (const auto& entry : fs::directory_iterator(under)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        std::string what;
        if (S_ISLNK(st.st_mode))
            what = "link to " + fs::read_symlink(entry.path()).string();
        else
            what = (S_ISDIR(st.st_mode) ? "folder " : "file ") + std::to_string(st.st_mode & 07777) + " " +
                   std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " links " +
                   std::to_string(st.st_nlink) + " inode " + std::to_string(st.st_ino);
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(entry.path(), std::ios::binary);
            what += " “" + std::string(std::istreambuf_iterator<char>(in), {}) + "”";
        }
        entries[entry.path().lexically_relative(folder).string()] = what;
        if (S_ISDIR(st.st_mode)) addTree(folder, entry.path(), entries);
    }
}

std::map<std::string, std::string> tree(const path& folder) {
    std::map<std::string, std::string> entries;
    addTree(folder, folder, entries);
    return entries;
}

struct stat statOf(const path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st;
}

void make(const path& file, const std::string& content, fs::perms mode = fs::perms(0644)) {
    std::ofstream(file, std::ios::binary) << content;
    fs::permissions(file, mode);
}

std::string contentOf(const path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct SaveCase {
    const char* name;
    User user = User::Same;
    bool needsRoot = false;  // to make a file of another user
    mode_t umask = 022;
    rlim_t sizeLimit = RLIM_INFINITY;  // bytes of any file the saver writes
    std::function<path(const path& folder)> prepare;  // makes the files; the path that is saved to
    const char* why = nullptr;  // the message's reason; nullptr: it saves
    std::function<void(const path& folder)> check = [](const path&) {};  // what a save leaves
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

const SaveCase kSaveCases[] = {
    {.name = "NewFileGetsWhatTheUmaskLeaves",
     .prepare = [](const path& f) { return f / "s.vorn"; },
     .check = [](const path& f) { EXPECT_EQ(statOf(f / "s.vorn").st_mode & 07777, 0644u); }},
    {.name = "NewFileUnderAStrictUmask",
     .umask = 077,
     .prepare = [](const path& f) { return f / "s.vorn"; },
     .check = [](const path& f) { EXPECT_EQ(statOf(f / "s.vorn").st_mode & 07777, 0600u); }},
    {.name = "ExistingFileKeepsItsMode",
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old", fs::perms(0640));
             return f / "s.vorn";
         },
     .check = [](const path& f) { EXPECT_EQ(statOf(f / "s.vorn").st_mode & 07777, 0640u); }},
    {.name = "LinkIsWrittenThroughToItsTarget",
     .prepare =
         [](const path& f) {
             make(f / "real.vorn", "old");
             fs::create_symlink("real.vorn", f / "link.vorn");
             return f / "link.vorn";
         },
     .check =
         [](const path& f) {
             EXPECT_EQ(fs::read_symlink(f / "link.vorn"), "real.vorn");
             EXPECT_EQ(contentOf(f / "real.vorn"), kNewContent);
         }},
    // The link's folder is read-only: only a temporary file beside the target can be written.
    {.name = "ChainOfLinksFromAReadOnlyFolder",
     .user = User::Unprivileged,
     .prepare =
         [](const path& f) {
             fs::create_directories(f / "shelf");
             fs::create_directories(f / "desk");
             make(f / "shelf" / "real.vorn", "old");
             fs::create_symlink("real.vorn", f / "shelf" / "hop.vorn");
             fs::create_symlink("../shelf/hop.vorn", f / "desk" / "link.vorn");
             handOver(f);
             handOver(f / "shelf");
             handOver(f / "shelf" / "real.vorn");
             fs::permissions(f / "desk", fs::perms(0555));
             return f / "desk" / "link.vorn";
         },
     .check =
         [](const path& f) {
             EXPECT_EQ(fs::read_symlink(f / "desk" / "link.vorn"), "../shelf/hop.vorn");
             EXPECT_EQ(fs::read_symlink(f / "shelf" / "hop.vorn"), "real.vorn");
             EXPECT_EQ(contentOf(f / "shelf" / "real.vorn"), kNewContent);
         }},
    {.name = "DanglingLinkMakesItsTarget",
     .prepare =
         [](const path& f) {
             fs::create_symlink("made.vorn", f / "link.vorn");
             return f / "link.vorn";
         },
     .check =
         [](const path& f) {
             EXPECT_EQ(fs::read_symlink(f / "link.vorn"), "made.vorn");
             EXPECT_EQ(contentOf(f / "made.vorn"), kNewContent);
             EXPECT_EQ(statOf(f / "made.vorn").st_mode & 07777, 0644u);
         }},
    {.name = "LinksInALoop",
     .prepare =
         [](const path& f) {
             fs::create_symlink("b.vorn", f / "a.vorn");
             fs::create_symlink("a.vorn", f / "b.vorn");
             return f / "a.vorn";
         },
     .why = "há links simbólicos demais no caminho"},
    // Refused whoever saves it, root too, as editors refuse it.
    {.name = "ReadOnlyFile",
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old", fs::perms(0444));
             return f / "s.vorn";
         },
     .why = "o arquivo é somente leitura"},
    // In a folder the saver may write: the rename could replace the file, the permission forbids it.
    {.name = "FileTheSaverMayNotWrite",
     .user = User::Unprivileged,
     .needsRoot = true,
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old");
             handOver(f);
             return f / "s.vorn";
         },
     .why = "o arquivo é somente leitura"},
    {.name = "ReadOnlyFolder",
     .user = User::Unprivileged,
     .prepare =
         [](const path& f) {
             fs::create_directories(f / "shelf");
             handOver(f);
             handOver(f / "shelf");
             fs::permissions(f / "shelf", fs::perms(0555));
             return f / "shelf" / "s.vorn";
         },
     .why = "não há permissão de gravar na pasta “shelf”"},
    {.name = "FifoIsNoFile",
     .prepare =
         [](const path& f) {
             ::mkfifo((f / "s.vorn").c_str(), 0644);
             return f / "s.vorn";
         },
     .why = "é um pipe, não um arquivo"},
    {.name = "OwnerAndGroupKept",
     .needsRoot = true,
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old", fs::perms(0664));
             EXPECT_EQ(::chown((f / "s.vorn").c_str(), nobody().pw_uid, 100), 0);  // 100: "users"
             return f / "s.vorn";
         },
     .check =
         [](const path& f) {
             const struct stat st = statOf(f / "s.vorn");
             EXPECT_EQ(st.st_uid, nobody().pw_uid);
             EXPECT_EQ(st.st_gid, 100u);
             EXPECT_EQ(st.st_mode & 07777, 0664u);
         }},
    // The saver cannot give a new file root's owner: the file is written where it lies.
    {.name = "FileOfAnotherOwnerWrittenInPlace",
     .user = User::Unprivileged,
     .needsRoot = true,
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old", fs::perms(0666));
             handOver(f);
             return f / "s.vorn";
         },
     .check =
         [](const path& f) {
             const struct stat st = statOf(f / "s.vorn");
             EXPECT_EQ(st.st_uid, 0u);
             EXPECT_EQ(st.st_gid, 0u);
         }},
    {.name = "HardLinksStayOneFile",
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old");
             fs::create_hard_link(f / "s.vorn", f / "other.vorn");
             return f / "s.vorn";
         },
     .check =
         [](const path& f) {
             EXPECT_EQ(contentOf(f / "other.vorn"), kNewContent);
             EXPECT_EQ(statOf(f / "s.vorn").st_ino, statOf(f / "other.vorn").st_ino);
             EXPECT_EQ(statOf(f / "s.vorn").st_nlink, 2u);
         }},
    {.name = "SizeLimitOverAFile",
     .sizeLimit = 100,
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old");
             return f / "s.vorn";
         },
     .why = "o arquivo ficaria grande demais"},
    {.name = "SizeLimitForANewFile",
     .sizeLimit = 100,
     .prepare = [](const path& f) { return f / "s.vorn"; },
     .why = "o arquivo ficaria grande demais"},
    // Written in place, the new content stops at the limit before the file is touched.
    {.name = "SizeLimitOverAHardLinkedFile",
     .sizeLimit = 100,
     .prepare =
         [](const path& f) {
             make(f / "s.vorn", "old");
             fs::create_hard_link(f / "s.vorn", f / "other.vorn");
             return f / "s.vorn";
         },
     .why = "o arquivo ficaria grande demais"},
};

class SaveCaseTest : public FolderTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCaseTest, SavesWhereTheUserMeansOrFailsLeavingEverythingAsItWas) {
    const SaveCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    const path file = c.prepare(folder);
    const auto before = tree(folder);

    // In a child: with its own user, umask and size limit, and the default end on SIGXFSZ.
    const std::string result = inChildProcess(c.user, [&] {
        ::umask(c.umask);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{c.sizeLimit, c.sizeLimit};
        if (c.sizeLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeFileAtomically(file, kNewContent);
            return std::string("saved");
        } catch (const FileError& e) {
            return std::string(e.what());
        }
    });

    if (c.why) {
        EXPECT_EQ(result, "Não foi possível gravar " + quotedFileName(file) + ": " + c.why + ".");
        EXPECT_EQ(tree(folder), before);
    } else {
        EXPECT_EQ(result, "saved");
        EXPECT_EQ(contentOf(file), kNewContent);
        for (const auto& [name, what] : tree(folder))
            EXPECT_FALSE(path(name).filename().string().starts_with(".")) << "left behind: " << name;
        c.check(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(FileSystem, SaveCaseTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A disk that reports a delayed write error at fsync or close, from the n-th such call of a save
// on; the calls before it go through.
struct DiskFault {
    enum Call { Fsync, Close };
    Call call;
    int from, to;  // the calls of that kind that fail, counted from 1
    int error;
};

class FailingDisk {
public:
    explicit FailingDisk(DiskFault fault) : saved_(writeEndCalls) {
        fault_ = fault;
        counted_ = 0;
        writeEndCalls = {fsync, close};
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk() { writeEndCalls = saved_; }

private:
    static bool fails(DiskFault::Call call) {
        if (call != fault_.call) return false;
        ++counted_;
        return counted_ >= fault_.from && counted_ <= fault_.to;
    }
    static int fsync(int fd) {
        if (!fails(DiskFault::Fsync)) return ::fsync(fd);
        errno = fault_.error;
        return -1;
    }
    static int close(int fd) {
        ::close(fd);  // a failed close still frees the descriptor
        if (!fails(DiskFault::Close)) return 0;
        errno = fault_.error;
        return -1;
    }

    static inline DiskFault fault_{};
    static inline int counted_ = 0;
    WriteEndCalls saved_;
};

struct DiskFaultCase {
    const char* name;
    std::function<path(const path& folder)> prepare;
    DiskFault fault;
    const char* why;
};

void PrintTo(const DiskFaultCase& c, std::ostream* out) { *out << c.name; }

path newFile(const path& f) { return f / "s.vorn"; }
path oldFile(const path& f) {
    make(f / "s.vorn", "old");
    return f / "s.vorn";
}
path hardLinked(const path& f) {
    fs::create_hard_link(oldFile(f), f / "other.vorn");
    return f / "s.vorn";
}

// Written in place, the copy of the old content is flushed and closed first, then the file.
const DiskFaultCase kDiskFaults[] = {
    {"NewFileFsync", newFile, {DiskFault::Fsync, 1, 1, EIO}, "erro de leitura ou gravação no dispositivo"},
    {"NewFileClose", newFile, {DiskFault::Close, 1, 1, EIO}, "erro de leitura ou gravação no dispositivo"},
    {"OldFileFsyncDiskFull", oldFile, {DiskFault::Fsync, 1, 1, ENOSPC}, "não há espaço livre no disco"},
    {"OldFileClose", oldFile, {DiskFault::Close, 1, 1, EIO}, "erro de leitura ou gravação no dispositivo"},
    {"HardLinkedCopyFsync", hardLinked, {DiskFault::Fsync, 1, 1, EIO}, "erro de leitura ou gravação no dispositivo"},
    {"HardLinkedFileFsync", hardLinked, {DiskFault::Fsync, 2, 2, ENOSPC}, "não há espaço livre no disco"},
    {"HardLinkedFileClose", hardLinked, {DiskFault::Close, 2, 2, EIO}, "erro de leitura ou gravação no dispositivo"},
};

class DiskFaultTest : public FolderTest, public ::testing::WithParamInterface<DiskFaultCase> {};

TEST_P(DiskFaultTest, IsReportedAndThePreviousFileStays) {
    const DiskFaultCase& c = GetParam();
    const path file = c.prepare(folder);
    const auto before = tree(folder);
    const FailingDisk disk(c.fault);
    EXPECT_THROW(
        try { writeFileAtomically(file, kNewContent); } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Não foi possível gravar “s.vorn”: " + std::string(c.why) + ".");
            throw;
        },
        FileError);
    EXPECT_EQ(tree(folder), before);
}

INSTANTIATE_TEST_SUITE_P(WriteEnd, DiskFaultTest, ::testing::ValuesIn(kDiskFaults),
                         [](const auto& test) { return std::string(test.param.name); });

// The folder's entry is flushed too, through the same calls: a disk that fails it is told, though
// the new content is in place.
TEST_F(FolderTest, AFolderThatCannotBeFlushedIsTold) {
    const path file = folder / "s.vorn";
    make(file, "old");
    const FailingDisk disk({DiskFault::Fsync, 2, 2, EIO});  // the new file's flush, then the folder's
    try {
        writeFileAtomically(file, kNewContent);
        ADD_FAILURE() << "the failing folder was not reported";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Não foi possível gravar “s.vorn”: erro de leitura ou gravação no dispositivo.");
    }
    EXPECT_EQ(contentOf(file), kNewContent);
}

// The failures a file operation meets are said in words, not as the system's numbers.
TEST(SaveMessage, SystemErrorsAreSaidInWords) {
    for (const int error : {ENXIO, ENODEV, EBUSY, ETXTBSY, EMFILE, ENFILE, ENOMEM, EINVAL, EOPNOTSUPP, EXDEV, EEXIST,
                            EAGAIN, EINTR, ETIMEDOUT, ESTALE, EOVERFLOW, EMLINK, EACCES, ENOSPC, EIO}) {
        const std::string reason = fileErrorReason(error);
        EXPECT_EQ(reason.find_first_of("0123456789"), std::string::npos) << error << ": " << reason;
    }
}

// A path without a last name is named by the whole of it.
TEST(SaveMessage, TheRootFolderIsNamedAsItself) {
    try {
        writeFileAtomically("/", kNewContent);
        ADD_FAILURE() << "the root folder was written";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Não foi possível gravar “/”: é uma pasta, não um arquivo.");
    }
}

// Should the old content not go back either, its copy stays beside the file, and the message says
// where.
TEST_F(FolderTest, AFileThatCannotBeMendedKeepsTheCopyOfItsOldContent) {
    const path file = hardLinked(folder);
    {
        const FailingDisk disk({DiskFault::Fsync, 2, 3, EIO});
        try {
            writeFileAtomically(file, kNewContent);
            ADD_FAILURE() << "the failing disk was not reported";
        } catch (const FileError& e) {
            const std::string message = e.what();
            const std::string start = "Não foi possível gravar “s.vorn”: erro de leitura ou gravação no dispositivo; "
                                      "o conteúdo anterior ficou em “.s.vorn.";
            EXPECT_TRUE(message.starts_with(start)) << message;
        }
    }
    std::vector<path> copies;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".s.vorn.")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(contentOf(copies.front()), "old");
}

}  // namespace

}  // namespace vorn::testing
