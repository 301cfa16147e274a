#include "session_recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <system_error>

#include "file_io.h"
#include "session_file.h"
#include "session_json.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "sessao-";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kSessionSuffix = ".vorn";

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
    fs::create_directories(folder, error);
    if (error) return nullptr;
    // The start time and the process id: unique among the runs that share the folder, even where
    // process ids repeat from one start of the system to the next.
    const auto started = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const std::string stem =
        std::string(kPrefix) + std::to_string(started.count()) + "-" + std::to_string(::getpid());
    auto lock = FileLock::create(folder / (stem + std::string(kLockSuffix)));
    if (!lock) return nullptr;
    return std::unique_ptr<RecoveryFile>(
        new RecoveryFile(folder / (stem + std::string(kSessionSuffix)), std::move(lock)));
}

RecoveryFile::~RecoveryFile() {
    discard();
    lock_->remove();
}

bool RecoveryFile::write(const MainForm& window) {
    const std::string text = sessionText(window);
    if (text == written_) return true;
    try {
        parseSession(text, window.form.decimalSeparator());
    } catch (const InvalidSession&) {
        return false;
    }
    writeFileAtomically(file_, text);
    written_ = text;
    return true;
}

void RecoveryFile::discard() {
    std::error_code ignored;  // no file is as good as a removed one
    fs::remove(file_, ignored);
    written_.clear();
}

void LeftOverSession::discard() {
    std::error_code ignored;
    fs::remove(file, ignored);
    removeUnfinishedWrites(file);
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
            lock->remove();  // a run that ended with nothing unsaved, or whose file is gone
        } else {
            found.push_back({session, written, std::move(lock)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const LeftOverSession& a, const LeftOverSession& b) { return a.written > b.written; });
    return found;
}

}  // namespace vorn
