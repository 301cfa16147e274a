// Reading a whole file and writing one so that a failure never loses the previous one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vorn {

// The file's bytes, at most `limit` of them; a SessionError "Não foi possível abrir …" that says
// why not. Only a regular file is read: a pipe, a device or a socket is refused without waiting on
// it, and so is a file longer than the limit, of which no more than the limit and a byte is read.
std::string readWholeFile(const std::filesystem::path& file, std::size_t limit);

// Writes the bytes as the file's new content, so that a failure never loses the previous one:
// to a temporary file beside the target, flushed to the disk and renamed over it. The target is
// the file that the path names once its symbolic links are followed (a dangling link's target is
// made). A read-only target is refused, as editors refuse it; the replacement keeps the target's
// mode (a new file gets what the umask leaves of rw-rw-rw-), owner and group. A target that the
// rename cannot replace without loss (it has further hard links, or its owner or group cannot be
// given to a new file) is written over in place instead, after a copy of its content beside it,
// which puts the old content back if the write fails. On any failure the temporary file is gone,
// the target holds what it held and a SessionError "Não foi possível gravar …" says why. A write
// past the size limit of the process fails with its message instead of ending the program
// (SIGXFSZ is ignored from the first write on).
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The same for a writer that can only be given a path (a library that opens the file itself):
// `fill` writes the whole file at the temporary path it is given, and returns 0 or the errno of
// its failure (a private file beside the target, removed afterwards). Its bytes then go to the
// target as above.
using FillFile = std::function<int(const std::filesystem::path& temporary)>;
void writeFileAtomically(const std::filesystem::path& file, const FillFile& fill);

// The two calls that end a write, where a disk reports a delayed write error; a test replaces
// them to fail as a disk can.
struct WriteEndCalls {
    int (*fsync)(int);
    int (*close)(int);
};
extern WriteEndCalls writeEndCalls;

// “name”: how messages name a file.
std::string quotedFileName(const std::filesystem::path& file);

}  // namespace vorn
