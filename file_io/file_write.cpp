#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "file_io.h"
#include "posix_file.h"
#include "file_error.h"

namespace vorn {

WriteEndCalls writeEndCalls{::fsync, ::close};

namespace {

using std::filesystem::path;

constexpr int kMostLinksFollowed = 40;  // as many symbolic links as the kernel follows in a path
constexpr std::size_t kNameBytesKept = 200;  // of the target's name in the temporary one's, within NAME_MAX
constexpr int kNameAttempts = 100;  // random names tried before giving up on a crowded folder

[[noreturn]] void cannotWrite(const path& file, const std::string& why) {
    throw FileError("Não foi possível gravar " + quotedFileName(file) + ": " + why + ".");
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

// Copies the whole content of one open file to another's current offset; false with errno set
// on a failure. `copied`: the number of bytes.
bool copyAll(int from, int to, off_t& copied) {
    if (::lseek(from, 0, SEEK_SET) != 0) return false;
    copied = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!writeAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
        copied += n;
    }
}

// Writes the content of the open file `source` over the target's where it lies, flushes and
// closes it; 0, or the errno value of the call that failed.
int overwriteFrom(const path& target, int source) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    off_t size = 0;
    const bool written = fd.get() >= 0 && copyAll(source, fd.get(), size) && ::ftruncate(fd.get(), size) == 0 &&
                         writeEndCalls.fsync(fd.get()) == 0;
    if (!written) return errno;
    return writeEndCalls.close(fd.release()) == 0 ? 0 : errno;
}

// The names of the open file's extended attributes, its access control list among them
// ("system.posix_acl_access"); none where the file system keeps none. False, with errno set, when
// they cannot be listed.
bool attributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t n = ::flistxattr(fd, list.data(), list.size());
        if (n < 0 && errno == ERANGE) continue;  // the list grew meanwhile
        if (n < 0) return false;
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return true;
    }
}

bool attributeValue(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t n = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (n < 0 && errno == ERANGE) continue;
        if (n < 0) return false;
        value.resize(static_cast<std::size_t>(n));
        return true;
    }
}

// Gives the open file `to` the extended attributes of `from`, and only those: a list that `to`
// took from its folder's default goes. False when one cannot be copied (a namespace that only the
// system may write).
bool copyAttributes(int from, int to) {
    std::vector<std::string> wanted, present;
    if (!attributeNames(from, wanted) || !attributeNames(to, present)) return false;
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    std::string value;
    for (const std::string& name : wanted)
        if (!attributeValue(from, name, value) || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    return true;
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
            fd_ = ::open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

// Past the size limit a write fails with EFBIG, which the user is told, instead of ending the program.
void ignoreTheSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

constexpr std::size_t kBufferBytes = 1 << 16;
constexpr off_t kSentToDiskBytes = 8 << 20;

}  // namespace

// The new content goes to a temporary file beside the target. Committed, it is renamed over the
// target, which is then replaced whole or not at all; or, where the rename would lose the target's
// other names or its owner, its content is copied over the target's where it lies, after a copy
// of the old content beside it that is written back should that fail.
struct FileReplacement::State {
    State(const path& named, const path& followed) : file(named), target(followed) {}

    path file, target;
    struct stat previous {};
    bool exists = false, inPlace = false;
    std::optional<Temporary> content;
    std::string buffer;
    off_t written = 0, sentToDisk = 0;  // bytes of the temporary file; those whose writing to disk began

    [[noreturn]] void fail(int error) const { cannotWrite(file, error); }

    void flush() {
        if (!writeAll(content->fd(), buffer)) fail(errno);
        written += static_cast<off_t>(buffer.size());
        buffer.clear();
        // A long file (a batch's results) is sent to the disk as it grows, so that the flush at
        // the end waits for its last part alone. Only a hint: the flush still tells any failure.
        if (written - sentToDisk >= kSentToDiskBytes) {
            ::sync_file_range(content->fd(), sentToDisk, written - sentToDisk, SYNC_FILE_RANGE_WRITE);
            sentToDisk = written;
        }
    }

    void rename() {
        if (!content->finish()) fail(errno);
        if (::rename(content->name().c_str(), target.c_str()) != 0) fail(errno);
        content->keep();  // it is the target now
        // The rename itself reaches the disk with the folder's entry.
        const path folder = target.has_parent_path() ? target.parent_path() : path(".");
        // A folder that cannot be flushed (EINVAL: the file system has no such call) is taken as
        // written; any other failure is told, though the new content is in place.
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0 && writeEndCalls.fsync(dir.get()) != 0 && errno != EINVAL) fail(errno);
    }

    void writeInPlace() {
        Temporary copy(target, 0600);
        if (!copy.made()) fail(copy.error());
        {
            const Descriptor old(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
            off_t copied = 0;
            if (old.get() < 0 || !copyAll(old.get(), copy.fd(), copied) || !copy.finish()) fail(errno);
        }
        const int error = overwriteFrom(target, content->fd());
        if (error == 0) return;
        const Descriptor old(::open(copy.name().c_str(), O_RDONLY | O_CLOEXEC));
        if (old.get() < 0 || overwriteFrom(target, old.get()) != 0) {
            copy.keep();
            cannotWrite(file, fileErrorReason(error) + "; o conteúdo anterior ficou em " + quotedFileName(copy.name()));
        }
        fail(error);
    }
};

FileReplacement::FileReplacement(const path& file, mode_t newFileMode) : state_(std::make_unique<State>(file, followedLinks(file))) {
    ignoreTheSizeSignal();
    State& s = *state_;
    s.exists = ::stat(s.target.c_str(), &s.previous) == 0;
    if (!s.exists && errno != ENOENT) s.fail(errno);
    if (s.exists) {
        if (!S_ISREG(s.previous.st_mode)) cannotWrite(file, notAFile(s.previous.st_mode));
        // As editors do, a file without a write permission is not written, whoever saves it.
        if ((s.previous.st_mode & 0222) == 0) cannotWrite(file, "o arquivo é somente leitura");
        if (::faccessat(AT_FDCWD, s.target.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno == EACCES || errno == EPERM) cannotWrite(file, "o arquivo é somente leitura");
            s.fail(errno);
        }
    }
    s.content.emplace(s.target, s.exists ? 0600 : newFileMode);  // a new file's mode is what the umask leaves
    if (!s.content->made()) {
        const int error = s.content->error();
        // The folder, not the file, refuses a new name in it.
        if (error == EACCES || error == EPERM) {
            const path folder = s.target.has_parent_path() ? s.target.parent_path() : path(".");
            cannotWrite(file, "não há permissão de gravar na pasta " + quotedFileName(std::filesystem::absolute(folder).lexically_normal()));
        }
        s.fail(error);
    }
    if (s.exists) {
        s.inPlace = s.previous.st_nlink > 1 || ::fchown(s.content->fd(), s.previous.st_uid, s.previous.st_gid) != 0;
        // Attributes that cannot be copied stay with the file written in place.
        if (!s.inPlace) {
            const Descriptor old(::open(s.target.c_str(), O_RDONLY | O_CLOEXEC));
            s.inPlace = old.get() < 0 || !copyAttributes(old.get(), s.content->fd());
        }
        // After the owner and the access list: a change of owner clears the set-id bits, and the
        // mode is the old one whatever the list left.
        if (!s.inPlace && ::fchmod(s.content->fd(), s.previous.st_mode & 07777) != 0) s.fail(errno);
    }
    s.buffer.reserve(kBufferBytes);
}

FileReplacement::~FileReplacement() = default;

const std::string& FileReplacement::temporaryPath() const { return state_->content->name(); }

void FileReplacement::write(std::string_view bytes) {
    state_->buffer += bytes;
    if (state_->buffer.size() >= kBufferBytes) state_->flush();
}

void FileReplacement::commit() {
    state_->flush();
    if (state_->inPlace)
        state_->writeInPlace();
    else
        state_->rename();
}

void FileReplacement::fail(int error) const { state_->fail(error); }

void writeFileAtomically(const path& file, std::string_view bytes, mode_t newFileMode) {
    FileReplacement replacement(file, newFileMode);
    replacement.write(bytes);
    replacement.commit();
}

void writeFileAtomically(const path& file, const FillFile& fill) {
    FileReplacement replacement(file);
    if (const int error = fill(replacement.temporaryPath())) replacement.fail(error);
    replacement.commit();
}

}  // namespace vorn
