// A file's name between Qt and the file functions: the bytes of the path, in the file system's
// encoding, so that a name that is not valid UTF-8 still names its file.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace vorn::ui {

inline std::filesystem::path toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
inline QString fromPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace vorn::ui
