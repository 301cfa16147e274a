// Reading a whole file and writing one so that a failure never loses the previous one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vorn {

// The file's bytes; a SessionError "Não foi possível abrir …" that says why not.
std::string readWholeFile(const std::filesystem::path& file);

// Writes the bytes to a temporary file in the target's folder, flushes it to the disk and renames
// it over the target. On any failure the temporary file is removed, the target is left as it was
// and a SessionError "Não foi possível gravar …" says why.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The same for a writer that can only be given a path (a library that opens the file itself):
// `fill` writes the whole file at the temporary path it is given, and returns 0 or the errno of
// its failure. Then the file is flushed and renamed as above.
using FillFile = std::function<int(const std::filesystem::path& temporary)>;
void writeFileAtomically(const std::filesystem::path& file, const FillFile& fill);

// “name”: how messages name a file.
std::string quotedFileName(const std::filesystem::path& file);

}  // namespace vorn
