/*
 * Reads a file whole into memory and puts system errors into the user's words; a failed call's
 * errno becomes the reason in a SessionError.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "posix_file.h"
#include "session_error.h"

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
    // An error without words of its own keeps its number, so the message still identifies it.
    default: return "erro do sistema número " + std::to_string(error);
    }
}

namespace {

[[noreturn]] void cannotOpen(const std::filesystem::path& file, int error) {
    throw SessionError("Não foi possível abrir " + quotedFileName(file) + ": " + fileErrorReason(error) + ".");
}

}  // namespace

// Only the last part of the path is shown: /tmp/a.vorn gives “a.vorn”.
std::string quotedFileName(const std::filesystem::path& file) { return "“" + file.filename().string() + "”"; }

std::string readWholeFile(const std::filesystem::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) cannotOpen(file, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) cannotOpen(file, errno);
    // Opening a folder for reading succeeds, so it is refused here by its type.
    if (S_ISDIR(st.st_mode)) cannotOpen(file, EISDIR);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A signal came before any byte was read, so nothing is lost by trying again.
            if (errno == EINTR) continue;
            cannotOpen(file, errno);
        }
        // Only 0 marks the end; a short count just goes round again. With full reads, 70000 bytes
        // arrive as 65536, 4464, then 0.
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace vorn
