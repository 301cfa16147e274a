// Reading a whole file and writing one so that a failure never loses the previous one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The file's bytes, at most `limit` of them; a FileError "Não foi possível abrir …" that says
// why not. Only a regular file is read: a pipe, a device or a socket is refused without waiting on
// it, and so is a file longer than the limit, of which no more than the limit and a byte is read.
std::string readWholeFile(const std::filesystem::path& file, std::size_t limit);

// A file written as a stream and put in place of its target at `commit`, so that a failure never
// loses the previous content. The target is the file that the path names once its symbolic links
// are followed (a dangling link's target is made); a read-only target is refused, as editors
// refuse it, and so is anything but a plain file. The new content goes to a temporary file beside
// the target, which is flushed to the disk and renamed over it, keeping the target's mode, owner,
// group, extended attributes and access control list, and no more (a new file gets what the umask
// leaves of `newFileMode`). A target that the rename would change (it has further hard links, or
// its owner, group or an attribute cannot be given to a new file) is
// written over in place instead, after a copy of its old content beside it, which is written back
// should that fail. Until the commit, and on any failure, the target holds what it held, and no
// temporary file stays once the replacement is gone; a FileError "Não foi possível gravar …"
// says why. A write past the size limit of the process fails with its message instead of ending
// the program (SIGXFSZ is ignored from the first replacement on).
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& file, mode_t newFileMode = 0666);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();  // not committed: the target stays as it was

    // The temporary file, for a writer that fills it by its path (a library that opens it itself).
    const std::string& temporaryPath() const;
    void write(std::string_view bytes);  // buffered
    void commit();
    // The failure of a writer that fills the temporary file: its FileError.
    [[noreturn]] void fail(int error) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole file written so.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode = 0666);

// The same for a writer that can only be given a path: `fill` writes the whole file at the
// temporary path it is given, and returns 0 or the errno of its failure.
using FillFile = std::function<int(const std::filesystem::path& temporary)>;
void writeFileAtomically(const std::filesystem::path& file, const FillFile& fill);

// The two calls that end a write, where a disk reports a delayed write error; a test replaces
// them to fail as a disk can.
struct WriteEndCalls {
    int (*fsync)(int);
    int (*close)(int);
};
extern WriteEndCalls writeEndCalls;

// The FileError "Não foi possível abrir “name”: why.".
[[noreturn]] void cannotOpen(const std::filesystem::path& file, const std::string& why);

// “name”: how messages name a file; a path without a last name ("/") by the whole path.
std::string quotedFileName(const std::filesystem::path& file);

// What tells one state of a file from the next: a save that replaces it gives a new inode, one
// written in place a new modification time or size.
struct FileStamp {
    std::uint64_t device, inode;
    std::int64_t size, seconds, nanoseconds;  // modified at
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file the path names, links followed; none when it is no regular file or cannot
// be looked at.
std::optional<FileStamp> fileStamp(const std::filesystem::path& file);

}  // namespace vorn
