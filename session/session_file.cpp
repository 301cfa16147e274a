/*
 * Moves a session between a window and a file by chaining capture, JSON text and atomic write one
 * way, and a size-limited read, parsing and rebuilding the other way.
 */
#include "session_file.h"

#include "file_io.h"
#include "session_form.h"
#include "session_json.h"

namespace vorn {

std::string sessionText(const MainForm& window) { return sessionJson(captureSession(window)); }

void saveSession(const MainForm& window, const std::filesystem::path& file) {
    writeFileAtomically(file, sessionText(window));
}

std::unique_ptr<MainForm> openSession(const std::filesystem::path& file, char decimalSeparator, std::string version,
                                      std::optional<std::string>* fault) {
    const std::string bytes = readWholeFile(file, kMaxSessionBytes);
    Session session;
    // InvalidSession carries only the reason, so the file's name is added here. The window is
    // built after this block, from a session that has passed parseSession.
    try {
        session = parseSession(bytes, decimalSeparator);
    } catch (const InvalidSession& e) {
        throw SessionError("Não foi possível abrir " + quotedFileName(file) + ": " + e.what() + ".");
    }
    return buildSession(session, decimalSeparator, std::move(version), fault);
}

}  // namespace vorn
