#include "session_recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "file_io.h"
#include "session_file.h"
#include "periods_page.h"
#include "posix_file.h"
#include "session_error.h"
#include "session_json.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "sessao-";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kSessionSuffix = ".vorn";
constexpr std::string_view kOriginSuffix = ".origem";
constexpr mode_t kUsersAlone = 0600;

fs::path originOf(fs::path session) { return session.replace_extension(kOriginSuffix); }

// The origin file: its stamp on the first line ("-" for none), then the file's path, as its bytes.
std::string originText(const SessionOrigin& origin) {
    std::string stamp = "-";
    if (const auto& s = origin.stamp)
        stamp = std::to_string(s->device) + " " + std::to_string(s->inode) + " " + std::to_string(s->size) + " " +
                std::to_string(s->seconds) + " " + std::to_string(s->nanoseconds);
    return stamp + "\n" + origin.file.string();
}

// The origin a left-over session names; none read where its file is missing or spoilt.
SessionOrigin readOrigin(const fs::path& file) {
    SessionOrigin origin;
    std::string text;
    try {
        text = readWholeFile(file, 1 << 16);
    } catch (const SessionError&) {
        return origin;
    }
    const auto newline = text.find('\n');
    if (newline == std::string::npos) return origin;
    origin.file = text.substr(newline + 1);
    FileStamp stamp{};
    if (std::sscanf(text.c_str(), "%" SCNu64 " %" SCNu64 " %" SCNd64 " %" SCNd64 " %" SCNd64, &stamp.device, &stamp.inode,
                    &stamp.size, &stamp.seconds, &stamp.nanoseconds) == 5)
        origin.stamp = stamp;
    return origin;
}

[[noreturn]] void cannotStart(const fs::path& folder, int error) {
    throw SessionError("não é possível gravar na pasta “" + folder.string() + "” (" + fileErrorReason(error) + ")");
}

// Locks the open file for this run; closes it and returns -1 when another run holds it, or when it
// is no regular file or no longer in its folder (another run removed it as it was taken).
int lockedOrClosed(int descriptor) {
    struct stat st {};
    if (descriptor >= 0 &&
        (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode) ||
         st.st_nlink == 0)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// What a write that the run's end cut short left beside the session: the writer's temporary files,
// named after it (".NAME.XXXXXX").
void removeUnfinishedWrites(const fs::path& session) {
    const std::string prefix = "." + session.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(session.parent_path(), error))
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
}

bool hasName(const fs::path& file, std::string_view suffix) {
    const std::string name = file.filename().string();
    return name.size() > kPrefix.size() + suffix.size() && name.starts_with(kPrefix) && name.ends_with(suffix);
}

}  // namespace

std::unique_ptr<FileLock> FileLock::create(const fs::path& file) {
    const int descriptor =
        lockedOrClosed(::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (descriptor < 0) return nullptr;
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::write(descriptor, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
        ::unlink(file.c_str());
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(file, descriptor));
}

std::unique_ptr<FileLock> FileLock::takeAbandoned(const fs::path& file) {
    const int descriptor = lockedOrClosed(::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (descriptor < 0) return nullptr;
    return std::unique_ptr<FileLock>(new FileLock(file, descriptor));
}

FileLock::~FileLock() { ::close(descriptor_); }

void FileLock::remove() {
    if (!removed_) ::unlink(file_.c_str());
    removed_ = true;
}

std::unique_ptr<RecoveryFile> RecoveryFile::create(const fs::path& folder) {
    std::error_code error;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    if (error) cannotStart(folder, error.value());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) cannotStart(folder, errno);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) cannotStart(folder, errno);
    if (!S_ISDIR(st.st_mode)) cannotStart(folder, ENOTDIR);
    // A folder that an earlier version made readable by others becomes the user's alone.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid() && ::chmod(folder.c_str(), 0700) != 0) cannotStart(folder, errno);
    // The start time and the process id: unique among the runs that share the folder, even where
    // process ids repeat from one start of the system to the next.
    const auto started = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const std::string stem =
        std::string(kPrefix) + std::to_string(started.count()) + "-" + std::to_string(::getpid());
    auto lock = FileLock::create(folder / (stem + std::string(kLockSuffix)));
    if (!lock) cannotStart(folder, errno);
    return std::unique_ptr<RecoveryFile>(
        new RecoveryFile(folder / (stem + std::string(kSessionSuffix)), std::move(lock)));
}

RecoveryFile::~RecoveryFile() {
    discard();
    lock_->remove();
}

bool RecoveryFile::write(const MainForm& window, const SessionOrigin& origin) {
    const std::string text = sessionText(window);
    if (origin != writtenOrigin_) {
        // Before the session: a session never stands beside another one's origin.
        writeFileAtomically(originOf(file_), originText(origin), kUsersAlone);
        writtenOrigin_ = origin;
    }
    if (text == written_) return true;
    try {
        parseSession(text, window.form.decimalSeparator());
    } catch (const InvalidSession&) {
        return false;
    }
    writeFileAtomically(file_, text, kUsersAlone);
    written_ = text;
    return true;
}

void RecoveryFile::discard() {
    std::error_code ignored;  // no file is as good as a removed one
    fs::remove(file_, ignored);
    fs::remove(originOf(file_), ignored);
    written_.clear();
    writtenOrigin_.reset();
}

std::optional<int> LeftOverSession::periodCount() const {
    try {
        const Session session = parseSession(readWholeFile(file, kMaxSessionBytes), '.');
        return session.periodRows.front() == kPeriodsHeader ? static_cast<int>(session.periodRows.size()) - 1 : 0;
    } catch (const SessionError&) {
        return std::nullopt;
    } catch (const InvalidSession&) {
        return std::nullopt;
    }
}

void LeftOverSession::discard() {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(originOf(file), ignored);
    removeUnfinishedWrites(file);
    removeUnfinishedWrites(originOf(file));
    lock->remove();
}

std::vector<LeftOverSession> takeLeftOverSessions(const fs::path& folder) {
    std::vector<LeftOverSession> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!hasName(entry.path(), kLockSuffix)) continue;
        auto lock = FileLock::takeAbandoned(entry.path());
        if (!lock) continue;  // its run goes on, or another start has taken it
        fs::path session = entry.path();
        session.replace_extension(kSessionSuffix);
        std::error_code unreadable;
        const auto written = fs::last_write_time(session, unreadable);
        if (unreadable || !fs::is_regular_file(fs::symlink_status(session, unreadable))) {
            removeUnfinishedWrites(session);
            fs::remove(originOf(session), unreadable);
            removeUnfinishedWrites(originOf(session));
            lock->remove();  // a run that ended with nothing unsaved, or whose file is gone
        } else {
            found.push_back({session, written, std::move(lock), readOrigin(originOf(session))});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const LeftOverSession& a, const LeftOverSession& b) { return a.written > b.written; });
    return found;
}

}  // namespace vorn
