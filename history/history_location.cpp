/*
 * Names the default history file and first makes its folder, since SQLite creates files but no
 * folders.
 */
#include "history_location.h"

#include <QDir>
#include <QStandardPaths>

namespace vorn {

QString defaultHistoryFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vorn");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/vorn-historico.db");
}

}  // namespace vorn
