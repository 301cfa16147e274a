#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "session_error.h"

namespace vorn {

namespace {

// Why a file operation failed, in the user's words.
std::string reason(int error) {
    switch (error) {
    case ENOENT: return "o arquivo ou a pasta não existe";
    case EACCES:
    case EPERM: return "não há permissão de acesso";
    case EISDIR: return "é uma pasta, não um arquivo";
    case ENOTDIR: return "o caminho passa por algo que não é uma pasta";
    case ENOSPC:
    case EDQUOT: return "não há espaço livre no disco";
    case EFBIG: return "o arquivo ficaria grande demais";
    case EROFS: return "o disco só permite leitura";
    case ENAMETOOLONG: return "o nome é longo demais";
    case EIO: return "erro de leitura ou gravação no dispositivo";
    default: return "erro do sistema número " + std::to_string(error);
    }
}

[[noreturn]] void cannotOpen(const std::filesystem::path& file, int error) {
    throw SessionError("Não foi possível abrir " + quotedFileName(file) + ": " + reason(error) + ".");
}

[[noreturn]] void cannotWrite(const std::filesystem::path& file, int error) {
    throw SessionError("Não foi possível gravar " + quotedFileName(file) + ": " + reason(error) + ".");
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and tells whether that went well (a delayed write error shows here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The mode a new file gets: the target's own when it exists, else what the umask leaves of rw-rw-rw-.
mode_t modeFor(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

}  // namespace

std::string quotedFileName(const std::filesystem::path& file) { return "“" + file.filename().string() + "”"; }

std::string readWholeFile(const std::filesystem::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) cannotOpen(file, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) cannotOpen(file, errno);
    if (S_ISDIR(st.st_mode)) cannotOpen(file, EISDIR);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            cannotOpen(file, errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

namespace {

// The temporary file is filled through its descriptor or its path, whichever the writer needs;
// `fill` returns 0 or the errno of its failure.
void commitThroughTemporary(const std::filesystem::path& file,
                            const std::function<int(int fd, const std::filesystem::path& temporary)>& fill) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string hidden = ".";  // beside the target, out of sight until the rename
    hidden += file.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (folder / hidden).string();
    Descriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) cannotWrite(file, errno);
    const std::string temporary = pattern;
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        cannotWrite(file, error);
    };
    if (::fchmod(fd.get(), modeFor(file)) != 0) fail(errno);
    int error = 0;
    try {
        error = fill(fd.get(), temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (error != 0) fail(error);
    if (::fsync(fd.get()) != 0) fail(errno);
    if (!fd.close()) fail(errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0) fail(errno);
    // The rename itself reaches the disk with the folder's entry.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    commitThroughTemporary(file, [&](int fd, const std::filesystem::path&) { return writeAll(fd, bytes) ? 0 : errno; });
}

// A writer that opens the path truncates the same file, so the descriptor still flushes it.
void writeFileAtomically(const std::filesystem::path& file, const FillFile& fill) {
    commitThroughTemporary(file, [&](int, const std::filesystem::path& temporary) { return fill(temporary); });
}

}  // namespace vorn
