/*
 * Collects written bytes in memory and passes them in blocks of 64 KiB or more to a temporary
 * file, which commit syncs, closes and renames over the target. The constructor settles the
 * target's path and the temporary file's mode; commit comes last, since it gives up the
 * descriptor. fd_ and temporary_ record what is still owned, and the destructor releases what they
 * hold.
 */
#include "replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_io.h"
#include "posix_file.h"
#include "session_error.h"

namespace vorn {

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

}  // namespace

ReplacedFile::ReplacedFile(const std::filesystem::path& file) : file_(file) {
    // A symbolic link is written through: its target is the file replaced.
    std::error_code error;
    target_ = std::filesystem::weakly_canonical(file, error);
    if (error) target_ = file;
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    // Same folder as the target, because rename cannot cross filesystems. For "data/t.csv" the
    // template is "data/.t.csv.XXXXXX", whose X's mkstemp overwrites in place.
    temporary_ = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        const int made = errno;
        temporary_.clear();
        fail(made);
    }
    // The target's mode, or what the umask leaves of rw-rw-rw- for a new file.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once. With 022, a new
        // file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) fail(errno);
    buffer_.reserve(kBufferBytes);
}

ReplacedFile::~ReplacedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void ReplacedFile::fail(int error) {
    throw SessionError("Não foi possível gravar " + quotedFileName(file_) + ": " + fileErrorReason(error) + ".");
}

void ReplacedFile::write(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kBufferBytes) flush();
}

void ReplacedFile::flush() {
    std::string_view rest = buffer_;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // write may take only part of the bytes; the loop goes on with the remainder.
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
}

void ReplacedFile::commit() {
    flush();
    if (::fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    // Cleared before close, so that the destructor does not close the descriptor again if close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    // The temporary name is gone after the rename, so the destructor has nothing to unlink.
    temporary_.clear();
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the rename reaches the disk with the folder's entry
        ::close(dir);
    }
}

}  // namespace vorn
