/*
 * Finds and keeps passwords by a key made of user, host and port. Lookups go through the memory of
 * this run first, then the keyring, and only password() goes on to ask the user; what is found is
 * copied into the memory, so the keyring is read once for it. The keyring calls look synchronous
 * to their callers but run a nested event loop, so other window events can be handled before they
 * return.
 */
#include "password_store.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace vorn::ui {

namespace {

const QString kService = QStringLiteral("org.vorn.VORN");
constexpr int kKeyringWaitMs = 5000;  // a keyring that does not answer by then counts as none

// Runs a keyring job to its end, the window's events going on meanwhile; false if it failed.
bool finished(QKeychain::Job& job) {
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
    // The loop's exits are connected before the job starts, so its end cannot be missed.
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

// Gives the MQTT part only when it names a user; Modbus, no source and an anonymous broker all
// give nullptr, which the public methods take as "no password needed".
const vorn::sources::MqttSource* withUser(const vorn::sources::SourceSetting& setting) {
    const auto* m = std::get_if<vorn::sources::MqttSource>(&setting.how);
    return m && !m->user.empty() ? m : nullptr;
}

}  // namespace

std::string PasswordStore::key(const vorn::sources::SourceSetting& setting) {
    const auto* m = withUser(setting);
    // Topic and TLS are not part of the key, so two topics read as the same user from the same
    // host and port share one password.
    return m ? "mqtt " + m->user + "@" + m->host + ":" + std::to_string(m->port) : std::string();
}

std::string PasswordStore::known(const vorn::sources::SourceSetting& setting) {
    if (!withUser(setting)) return {};
    const std::string k = key(setting);
    if (const auto it = run_.find(k); it != run_.end()) return it->second;
    if (auto stored = readKeyring(k)) return run_[k] = *stored;
    // Nothing is noted in run_ on a miss, so a later password() can still ask.
    return {};
}

std::string PasswordStore::password(const vorn::sources::SourceSetting& setting) {
    if (!withUser(setting)) return {};
    const std::string k = key(setting);
    if (run_.count(k)) return run_[k];
    if (auto stored = readKeyring(k)) return run_[k] = *stored;
    // Asked once: the answer, an empty one too, stands for the rest of the run.
    return run_[k] = ask(k).value_or("");
}

void PasswordStore::store(const vorn::sources::SourceSetting& setting, const std::string& password) {
    if (!withUser(setting)) return;
    const std::string k = key(setting);
    // Memory is set first and whatever the write gives, so the password serves this run even where
    // the keyring refuses it.
    run_[k] = password;
    writeKeyring(k, password);
}

std::optional<std::string> PasswordStore::readKeyring(const std::string& key) {
    QKeychain::ReadPasswordJob job(kService);
    // The job lives on the stack; left on, auto-delete would have it deleted a second time.
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    if (!finished(job)) return std::nullopt;
    return job.textData().toStdString();
}

bool PasswordStore::writeKeyring(const std::string& key, const std::string& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(password));
    return finished(job);
}

std::optional<std::string> PasswordStore::ask(const std::string& key) {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        window_, QStringLiteral("Senha da fonte"),
        QStringLiteral("Nenhum chaveiro guardou a senha de %1.\nSenha (guardada só até o programa fechar):")
            .arg(QString::fromStdString(key)),
        QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

}  // namespace vorn::ui
