/*
 * Saves the chosen history location and reads it back, splitting it between QSettings and the
 * keyring. The kind decides which other keys count: a file needs its path alone, a server its
 * host, port, database and user, from which the keyring entry's name is built. Both directions
 * pass through finished(), which turns the keyring's asynchronous job into a call that waits.
 */
#include "history_place.h"

#include <QEventLoop>
#include <QSettings>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace vorn::ui {

namespace {

constexpr const char* kKindKey = "historico/tipo";
constexpr const char* kFileKey = "historico/arquivo";
constexpr const char* kHostKey = "historico/servidor";
constexpr const char* kPortKey = "historico/porta";
constexpr const char* kDatabaseKey = "historico/banco";
constexpr const char* kUserKey = "historico/usuario";
constexpr int kKeyringWaitMs = 3000;
const QString kKeyringService = QStringLiteral("vorn-historico");

// User ana on host db1, port 5432, database vorn gives "ana@db1:5432/vorn". Changing this format
// would orphan the passwords already stored.
QString keyringKey(const HistoryLocation& l) { return QStringLiteral("%1@%2:%3/%4").arg(l.user, l.host).arg(l.port).arg(l.database); }

// Runs the keyring's job to its end (or the wait's); whether it succeeded.
bool finished(QKeychain::Job& job) {
    // A nested loop, since the job reports through signals: the window's other events go on being
    // handled during the wait.
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
    // The callers keep the job on their stack, and its error is read after the loop, so it must
    // not delete itself.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

}  // namespace

HistoryLocation keptHistoryLocation() {
    const QSettings settings;
    HistoryLocation location;
    if (settings.value(kKindKey).toString() == QLatin1String("postgresql")) {
        location.kind = HistoryLocation::Kind::PostgreSQL;
        location.host = settings.value(kHostKey).toString();
        location.port = settings.value(kPortKey, 5432).toInt();
        location.database = settings.value(kDatabaseKey).toString();
        location.user = settings.value(kUserKey).toString();
        QKeychain::ReadPasswordJob read(kKeyringService);
        // The key is made of the fields read above, so they have to be filled in first.
        read.setKey(keyringKey(location));
        if (finished(read)) location.password = read.textData();
        return location;
    }
    location.file = settings.value(kFileKey).toString();
    if (location.file.isEmpty()) location.file = defaultHistoryFile();
    return location;
}

bool keepHistoryLocation(const HistoryLocation& location) {
    QSettings settings;
    if (location.kind == HistoryLocation::Kind::SQLite) {
        settings.setValue(kKindKey, QStringLiteral("sqlite"));
        settings.setValue(kFileKey, location.file);
        // A file has no password, so the keyring is not touched. The server keys stay in the
        // settings, unused while the kind is "sqlite".
        return true;
    }
    settings.setValue(kKindKey, QStringLiteral("postgresql"));
    settings.setValue(kHostKey, location.host);
    settings.setValue(kPortKey, location.port);
    settings.setValue(kDatabaseKey, location.database);
    settings.setValue(kUserKey, location.user);
    QKeychain::WritePasswordJob write(kKeyringService);
    write.setKey(keyringKey(location));
    write.setTextData(location.password);
    return finished(write);
}

}  // namespace vorn::ui
