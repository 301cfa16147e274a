// The passwords of the live sources: kept in the desktop's keyring (QtKeychain), never in a
// session, a recovery file or the log. Where no keyring answers, each password is asked once per
// run and kept in memory only.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>

#include "source_setting.h"

class QWidget;

namespace vorn::ui {

class PasswordStore {
public:
    explicit PasswordStore(QWidget* window) : window_(window) {}
    virtual ~PasswordStore() = default;

    // The password of the source's user ("" for a source without one): the keyring's, else the
    // one given this run, else asked now (once per run).
    std::string password(const vorn::sources::SourceSetting& setting);
    // What is known without asking: "" for nothing.
    std::string known(const vorn::sources::SourceSetting& setting);
    void store(const vorn::sources::SourceSetting& setting, const std::string& password);

    // The keyring's entry of a source: "mqtt ana@host:1883".
    static std::string key(const vorn::sources::SourceSetting& setting);

protected:
    // The keyring; nothing where none answers. Overridden by tests.
    virtual std::optional<std::string> readKeyring(const std::string& key);
    virtual bool writeKeyring(const std::string& key, const std::string& password);
    virtual std::optional<std::string> ask(const std::string& key);

private:
    QWidget* window_;
    std::map<std::string, std::string> run_;  // given or asked this run
};

}  // namespace vorn::ui
