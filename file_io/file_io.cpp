/*
 * Reads a whole file into memory under a size limit and turns a refused open, a failed read or an
 * oversized file into a FileError. The reason comes from an errno value, the kind of thing found
 * at the path, or the limit, and goes through one throwing function. The wording helpers also
 * serve the code that writes files. Separately, a file can be reduced to a stamp for later
 * comparison.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "file_error.h"
#include "posix_file.h"
#include "quoted.h"

namespace vorn {

// Why a file operation failed, in the user's words.
std::string fileErrorReason(int error) {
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
    case ELOOP: return "há links simbólicos demais no caminho";
    case EIO: return "erro de leitura ou gravação no dispositivo";
    case ENXIO:
    case ENODEV: return "o dispositivo não existe ou não está disponível";
    case EBUSY:
    case ETXTBSY: return "o arquivo está em uso";
    case EMFILE:
    case ENFILE: return "há arquivos abertos demais";
    case ENOMEM: return "não há memória suficiente";
    case EINVAL:
    case EOPNOTSUPP: return "o sistema de arquivos não permite esta operação";
    case EXDEV: return "o arquivo fica em outro disco";
    case EEXIST: return "já existe um arquivo com este nome";
    case EAGAIN:
    case EINTR: return "a operação foi interrompida; tente de novo";
    case ETIMEDOUT:
    case ESTALE:
    case EHOSTDOWN:
    case ENETUNREACH: return "o disco de rede não responde";
    case EOVERFLOW: return "o arquivo é grande demais para o sistema";
    case EMLINK: return "o arquivo tem links demais";
    default: return "falha do sistema não identificada (código " + std::to_string(error) + ")";
    }
}

void cannotOpen(const std::filesystem::path& file, const std::string& why) {
    throw FileError("Não foi possível abrir " + quotedFileName(file) + ": " + why + ".");
}

namespace {

[[noreturn]] void cannotOpen(const std::filesystem::path& file, int error) { vorn::cannotOpen(file, fileErrorReason(error)); }

}  // namespace

std::string quotedFileName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The npos lifts the usual cut at 40 characters, so the name is quoted in full.
    return inQuotes(name.empty() ? file.string() : name, std::string::npos);
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Inode numbers are unique only within a device, hence both; the nanoseconds can tell apart
    // two saves of equal size within one second.
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Expects a mode already found not regular: whatever is no folder, pipe or socket is called a
// device.
const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "é uma pasta, não um arquivo";
    if (S_ISFIFO(mode)) return "é um pipe, não um arquivo";
    if (S_ISSOCK(mode)) return "é um socket, não um arquivo";
    return "é um dispositivo, não um arquivo";
}

namespace {

// "1 MiB", "512 KiB", "100 bytes".
std::string sizeText(std::size_t bytes) {
    // The largest unit that divides evenly is used, so nothing is rounded: 1572864 gives "1536
    // KiB", 1500 gives "1500 bytes".
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& file, std::size_t limit) {
    // Without blocking: opening a pipe for reading waits for a writer otherwise.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) cannotOpen(file, errno);
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) cannotOpen(file, errno);
    if (!S_ISREG(st.st_mode))
        cannotOpen(file, notAFile(st.st_mode));
    std::string bytes;
    char buffer[1 << 16];
    while (bytes.size() <= limit) {
        // The extra byte tells a file that just fits from one too long. With limit 100, a 100-byte
        // file leaves 1 wanted and the next read returns 0, so it is accepted; a 101st byte ends
        // the loop and reaches the error.
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        const ssize_t n = ::read(fd.get(), buffer, wanted);
        if (n < 0) {
            if (errno == EINTR) continue;
            cannotOpen(file, errno);
        }
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    cannotOpen(file, "o arquivo é grande demais (mais de " + sizeText(limit) + ")");
}

}  // namespace vorn
