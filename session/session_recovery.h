// Recovery files: while a window's session has unsaved changes it is written, now and then, to a
// file of its own in one folder, beside a lock file that holds the process id of the window's run
// and stays locked while the run lasts (the system lets the lock go when the process ends, however
// it ends). A recovery file whose lock nobody holds was left by a run that did not end; a start
// takes its lock before it offers the file, so that two windows never take the same file, and a
// window never takes the file of one that runs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_io.h"
#include "main_form.h"

namespace vorn {

// A lock on a file, held while this lives: the file is closed, and the lock let go, at its end.
class FileLock {
public:
    // Creates the lock file, locks it and writes the process id into it; nullptr when it cannot.
    static std::unique_ptr<FileLock> create(const std::filesystem::path& file);
    // Locks an existing lock file that nobody holds; nullptr when it is held or cannot be opened.
    static std::unique_ptr<FileLock> takeAbandoned(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    const std::filesystem::path& file() const { return file_; }
    // Removes the lock file while it is still held, so that no other run can take it after.
    void remove();

private:
    FileLock(std::filesystem::path file, int descriptor) : file_(std::move(file)), descriptor_(descriptor) {}
    std::filesystem::path file_;
    int descriptor_;
    bool removed_ = false;
};

// The file a session belongs to, and its stamp when its window last opened or saved it: a session
// restored from its recovery file saves to that file, and knows whether another program changed it.
struct SessionOrigin {
    std::filesystem::path file;  // empty for a session that has none
    std::optional<FileStamp> stamp;
    bool operator==(const SessionOrigin&) const = default;
};

// This run's recovery file, with its lock. The folder and the files in it are the user's alone
// (0700, 0600): they hold unsaved work.
class RecoveryFile {
public:
    // A new pair of names in `folder` (made when missing, made the user's alone when it is not); a
    // SessionError that names the folder and why when it cannot hold them.
    static std::unique_ptr<RecoveryFile> create(const std::filesystem::path& folder);
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;
    // Removes the file, then the lock: the run has ended as it should.
    ~RecoveryFile();

    const std::filesystem::path& file() const { return file_; }
    // Writes the window's session as "Salvar" writes it, unless the session as it stands would not
    // open again (an edit in progress holds text that no session admits, such as a value below its
    // editor's minimum): the previous file is kept then, and false returned. A SessionError when it
    // cannot be written. The origin is kept beside it.
    bool write(const MainForm& window, const SessionOrigin& origin = {});
    // The session has no unsaved changes: no file.
    void discard();

private:
    RecoveryFile(std::filesystem::path file, std::unique_ptr<FileLock> lock)
        : file_(std::move(file)), lock_(std::move(lock)) {}
    std::filesystem::path file_;
    std::unique_ptr<FileLock> lock_;
    std::string written_;  // what the file holds ("" for no file)
    std::optional<SessionOrigin> writtenOrigin_;
};

// A recovery file that a run which did not end left, its lock held by this run while it is offered.
struct LeftOverSession {
    std::filesystem::path file;
    std::filesystem::file_time_type written;
    std::unique_ptr<FileLock> lock;
    SessionOrigin origin;
    // The number of periods its table holds; none when it does not open.
    std::optional<int> periodCount() const;
    // Removes the file, then its lock: restored or declined, it is offered no more. Only letting
    // the session go (its lock with it) keeps it for the next start.
    void discard();
};

// The left-over sessions in `folder`, newest first; each one's lock is taken. Lock files that
// no run holds and that have no session beside them are removed on the way.
std::vector<LeftOverSession> takeLeftOverSessions(const std::filesystem::path& folder);

}  // namespace vorn
