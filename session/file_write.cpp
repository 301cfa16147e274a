#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <string>

#include "file_io.h"
#include "posix_file.h"
#include "session_error.h"

namespace vorn {

WriteEndCalls writeEndCalls{::fsync, ::close};

namespace {

using std::filesystem::path;

constexpr int kMostLinksFollowed = 40;  // as many symbolic links as the kernel follows in a path
constexpr std::size_t kNameBytesKept = 200;  // of the target's name in the temporary one's, within NAME_MAX
constexpr int kNameAttempts = 100;  // random names tried before giving up on a crowded folder

[[noreturn]] void cannotWrite(const path& file, const std::string& why) {
    throw SessionError("Não foi possível gravar " + quotedFileName(file) + ": " + why + ".");
}

[[noreturn]] void cannotWrite(const path& file, int error) { cannotWrite(file, fileErrorReason(error)); }

// The file that the path names once its symbolic links are followed; it need not exist (the
// target of a dangling link). A path that cannot be looked at is left to the write to report.
path followedLinks(const path& file) {
    path target = file;
    for (int followed = 0;; ++followed) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        if (followed == kMostLinksFollowed) cannotWrite(file, ELOOP);
        std::error_code error;
        const path link = std::filesystem::read_symlink(target, error);
        if (error) cannotWrite(file, error.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool readAll(int fd, std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Opens the file, writes the bytes over its content where it lies, flushes and closes it; 0, or
// the errno value of the call that failed.
int overwriteFile(const path& target, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    const bool written = fd.get() >= 0 && writeAll(fd.get(), bytes) &&
                         ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && writeEndCalls.fsync(fd.get()) == 0;
    if (!written) return errno;
    return writeEndCalls.close(fd.release()) == 0 ? 0 : errno;
}

// A hidden file beside the target, named after it; removed again unless it is kept.
class Temporary {
public:
    // Made with `mode`, less the umask.
    Temporary(const path& target, mode_t mode) {
        const path folder = target.has_parent_path() ? target.parent_path() : path(".");
        const std::string stem = "." + target.filename().string().substr(0, kNameBytesKept) + ".";
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = stem;
            for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
            name_ = (folder / name).string();
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            error_ = errno;
            if (fd_ >= 0 || error_ != EEXIST) return;
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_ && fd_ != kNeverMade) ::unlink(name_.c_str());
    }

    bool made() const { return fd_ >= 0; }
    int error() const { return error_; }  // why it was not made
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    // Flushes it and closes it: a delayed write error shows here.
    bool finish() {
        const bool flushed = writeEndCalls.fsync(fd_) == 0;
        const int fd = fd_;
        fd_ = kClosed;
        return writeEndCalls.close(fd) == 0 && flushed;
    }
    void keep() { kept_ = true; }

private:
    static constexpr int kNeverMade = -1, kClosed = -2;
    std::string name_;
    int fd_ = kNeverMade;
    int error_ = 0;
    bool kept_ = false;
};

// The new content in a temporary file, renamed over the target: the target is replaced whole or
// not at all. `previous` is the target as it stands, or nullptr for a new file.
void replaceByRename(const path& file, const path& target, Temporary& temporary, const struct stat* previous,
                     std::string_view bytes) {
    // After the owner: a change of owner clears the set-id bits.
    if (previous && ::fchmod(temporary.fd(), previous->st_mode & 07777) != 0) cannotWrite(file, errno);
    if (!writeAll(temporary.fd(), bytes) || !temporary.finish()) cannotWrite(file, errno);
    if (::rename(temporary.name().c_str(), target.c_str()) != 0) cannotWrite(file, errno);
    temporary.keep();  // it is the target now
    // The rename itself reaches the disk with the folder's entry.
    const path folder = target.has_parent_path() ? target.parent_path() : path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// The new content written over the target where it lies, so that its other names, owner and
// group stay; its old content waits in the temporary file and goes back on a failure. Should even
// that fail, the copy stays, and the message says where.
void rewriteInPlace(const path& file, const path& target, Temporary& copy, std::string_view bytes) {
    std::string previous;
    {
        Descriptor in(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
        if (in.get() < 0 || !readAll(in.get(), previous)) cannotWrite(file, errno);
    }
    if (!writeAll(copy.fd(), previous) || !copy.finish()) cannotWrite(file, errno);
    const int error = overwriteFile(target, bytes);
    if (error == 0) return;
    if (overwriteFile(target, previous) != 0) {
        copy.keep();
        cannotWrite(file, fileErrorReason(error) + "; o conteúdo anterior ficou em " + quotedFileName(copy.name()));
    }
    cannotWrite(file, error);
}

// Past the size limit a write fails with EFBIG, which the user is told, instead of ending the program.
void ignoreTheSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace

void writeFileAtomically(const path& file, std::string_view bytes) {
    ignoreTheSizeSignal();
    const path target = followedLinks(file);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) cannotWrite(file, errno);
        Temporary temporary(target, 0666);
        if (!temporary.made()) cannotWrite(file, temporary.error());
        replaceByRename(file, target, temporary, nullptr, bytes);
        return;
    }
    if (S_ISDIR(st.st_mode)) cannotWrite(file, EISDIR);
    if (!S_ISREG(st.st_mode)) cannotWrite(file, "não é um arquivo comum");
    // As editors do, a file without a write permission is not written, whoever saves it.
    if ((st.st_mode & 0222) == 0) cannotWrite(file, "o arquivo é somente leitura");
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES || errno == EPERM) cannotWrite(file, "o arquivo é somente leitura");
        cannotWrite(file, errno);
    }
    Temporary temporary(target, 0600);  // its mode follows the target's below
    if (!temporary.made()) cannotWrite(file, temporary.error());
    if (st.st_nlink > 1 || ::fchown(temporary.fd(), st.st_uid, st.st_gid) != 0)
        rewriteInPlace(file, target, temporary, bytes);
    else
        replaceByRename(file, target, temporary, &st, bytes);
}

void writeFileAtomically(const path& file, const FillFile& fill) {
    ignoreTheSizeSignal();
    std::string bytes;
    {
        const Temporary filled(followedLinks(file), 0600);
        if (!filled.made()) cannotWrite(file, filled.error());
        if (const int error = fill(filled.name())) cannotWrite(file, error);
        const Descriptor in(::open(filled.name().c_str(), O_RDONLY | O_CLOEXEC));
        if (in.get() < 0 || !readAll(in.get(), bytes)) cannotWrite(file, errno);
    }
    writeFileAtomically(file, bytes);
}

}  // namespace vorn
