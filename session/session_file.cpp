#include "session_file.h"

#include "file_io.h"

namespace vorn {

std::string sessionText(const MainForm&) { return "{}\n"; }

void saveSession(const MainForm& window, const std::filesystem::path& file) {
    writeFileAtomically(file, sessionText(window));
}

std::unique_ptr<MainForm> openSession(const std::filesystem::path& file, char, std::string, std::optional<std::string>*) {
    readWholeFile(file);
    throw SessionError("Não foi possível abrir " + quotedFileName(file) + ": a leitura de sessões ainda não existe.");
}

}  // namespace vorn
