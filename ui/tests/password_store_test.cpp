// The passwords of the live sources: the keyring's when it has one, else asked once per run and
// kept in memory; a source without a user has none.
#include <gtest/gtest.h>

#include <map>

#include "password_store.h"

namespace vorn::ui {
namespace {

class FakeStore : public PasswordStore {
public:
    FakeStore() : PasswordStore(nullptr) {}
    bool keyringRuns = false;
    std::map<std::string, std::string> keyring;
    int asked = 0;
    std::optional<std::string> answer = std::string("dada");

protected:
    std::optional<std::string> readKeyring(const std::string& key) override {
        if (!keyringRuns || !keyring.count(key)) return std::nullopt;
        return keyring.at(key);
    }
    bool writeKeyring(const std::string& key, const std::string& password) override {
        if (!keyringRuns) return false;
        keyring[key] = password;
        return true;
    }
    std::optional<std::string> ask(const std::string&) override {
        ++asked;
        return answer;
    }
};

vorn::sources::SourceSetting setting(const char* address) { return *vorn::sources::parseSource(address).setting; }

TEST(PasswordStore, WithoutAKeyringEachPasswordIsAskedOncePerRun) {
    FakeStore store;
    const auto a = setting("mqtt://ana@h:1883/t");
    EXPECT_EQ(PasswordStore::key(a), "mqtt ana@h:1883");
    EXPECT_EQ(store.password(a), "dada");
    EXPECT_EQ(store.password(setting("mqtt://ana@h/other/topic")), "dada");  // the same broker and user
    EXPECT_EQ(store.asked, 1);
    store.answer.reset();  // cancelled: an empty password, not asked again
    EXPECT_EQ(store.password(setting("mqtt://bia@h/t")), "");
    EXPECT_EQ(store.password(setting("mqtt://bia@h/t")), "");
    EXPECT_EQ(store.asked, 2);
    // No user, or Modbus: no password and no question.
    EXPECT_EQ(store.password(setting("mqtt://h/t")), "");
    EXPECT_EQ(store.password(setting("modbus://h/1/holding/0")), "");
    EXPECT_EQ(store.asked, 2);
}

TEST(PasswordStore, TheKeyringIsReadFirstAndKeepsWhatTheDialogStores) {
    FakeStore store;
    store.keyringRuns = true;
    store.keyring["mqtt ana@h:1883"] = "guardada";
    EXPECT_EQ(store.password(setting("mqtt://ana@h/t")), "guardada");
    store.store(setting("mqtt://bia@h:8883/t"), "nova");
    EXPECT_EQ(store.keyring.at("mqtt bia@h:8883"), "nova");
    EXPECT_EQ(store.known(setting("mqtt://bia@h:8883/t")), "nova");
    EXPECT_EQ(store.asked, 0);
}

}  // namespace
}  // namespace vorn::ui
