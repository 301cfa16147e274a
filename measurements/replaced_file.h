// A file written as it streams and put in place of the target only when complete: the bytes go to
// a hidden temporary file beside the target, which replaces it at `commit`; until then, and on any
// failure, the target stays as it was and the temporary file is removed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorn {

class ReplacedFile {
public:
    // A SessionError "Não foi possível gravar …" when the temporary file cannot be made.
    // A symbolic link is written through; the new file takes the target's mode.
    explicit ReplacedFile(const std::filesystem::path& file);
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;
    ~ReplacedFile();  // not committed: removed

    const std::string& temporaryPath() const { return temporary_; }
    // Buffered; a write error is a SessionError.
    void write(std::string_view bytes);
    // Flushes the bytes to the disk and renames the file over the target.
    void commit();
    // A failure of a writer that fills the temporary file by its path: the SessionError.
    [[noreturn]] void fail(int error);

private:
    void flush();

    std::filesystem::path file_, target_;
    std::string temporary_;
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace vorn
