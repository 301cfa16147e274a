/*
 * Checks that parseSource and sourceAddress undo each other, and that a bad address yields a
 * reason instead of a setting. Accepted addresses go through parse, write and parse again, one
 * test looks at individual fields of the result, and a table of refused addresses is matched
 * against words of the error text.
 */
#include <gtest/gtest.h>

#include "source_setting.h"

namespace vorn::sources {
namespace {

// Addresses that parse, each with the address written back (its defaults left out).
TEST(SourceSetting, AddressesReadAndWrittenBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"none", "none"},
        {"mqtt://127.0.0.1/plant/ph", "mqtt://127.0.0.1:1883/plant/ph"},
        {"mqtts://broker.local/ph", "mqtts://broker.local:8883/ph"},
        {"mqtt://ana@h:1884/a/b?json=reading.value&stale=30", "mqtt://ana@h:1884/a/b?json=reading.value&stale=30"},
        {"mqtts://h:8883/t?ca=/etc/ca.pem&cert=c.pem&key=k.pem&verify=off",
         "mqtts://h:8883/t?ca=/etc/ca.pem&cert=c.pem&key=k.pem&verify=off"},
        {"mqtt://[::1]:1883/t", "mqtt://[::1]:1883/t"},
        {"modbus://10.0.0.5/1/holding/100", "modbus://10.0.0.5:502/1/holding/100?type=uint16"},
        {"modbus://h:1502/7/input/3?type=float32&order=little&scale=0.1&offset=-2&period=0.5",
         "modbus://h:1502/7/input/3?type=float32&order=little&scale=0.1&offset=-2&period=0.5"},
        {"modbus://h:502/1/holding/0?type=int16&order=little", "modbus://h:502/1/holding/0?type=int16"},
    };
    for (const auto& [in, out] : cases) {
        const ParsedSource p = parseSource(in);
        // ASSERT stops the test here, since the next line dereferences the setting.
        ASSERT_TRUE(p.setting) << in << ": " << p.error;
        EXPECT_EQ(sourceAddress(*p.setting), out) << in;
        // Equality covers every field, so for the int16 row the parser itself must drop the little
        // order, not just the writer, and a scale of 0.1 must come back as the same double.
        EXPECT_EQ(parseSource(out).setting, p.setting) << in;
    }
}

TEST(SourceSetting, FieldsOfAnAddress) {
    // std::get throws if the address yielded another kind of source.
    const auto m = std::get<ModbusSource>(parseSource("modbus://h/2/input/9?type=int32&scale=2").setting->how);
    EXPECT_EQ(m.unit, 2);
    EXPECT_EQ(m.table, RegisterTable::Input);
    EXPECT_EQ(m.address, 9);
    EXPECT_EQ(m.type, RegisterType::Int32);
    EXPECT_EQ(m.order, WordOrder::Big);
    EXPECT_EQ(m.scale, 2);
    const auto q = std::get<MqttSource>(parseSource("mqtts://u@h/x/y?json=a").setting->how);
    EXPECT_TRUE(q.tls);
    EXPECT_TRUE(q.verifyPeer);
    EXPECT_EQ(q.user, "u");
    // The slash after the host only separates; it is not part of the topic.
    EXPECT_EQ(q.topic, "x/y");
    EXPECT_EQ(q.jsonField, "a");
}

// Each refused address with a word of its reason.
TEST(SourceSetting, RefusedAddressesSayWhy) {
    // The words are pieces of the Portuguese messages, so rewording a message must keep its word.
    // A float32 at 65535 would also need register 65536, beyond the 16-bit address range.
    const std::pair<const char*, const char*> cases[] = {
        {"", "começa por"},
        {"http://h/t", "começa por"},
        {"mqtt://h", "tópico"},
        {"mqtt://h/", "tópico"},
        {"mqtt://h/a/#", "curingas"},
        {"mqtt://ana:segredo@h/t", "senha"},
        {"mqtt://h:0/t", "porta"},
        {"mqtt://h:70000/t", "porta"},
        {"mqtt://h:x/t", "porta"},
        {"mqtt:///t", "servidor"},
        {"mqtt://h h/t", "caractere"},
        {"mqtt://h/t\xAB", "UTF-8"},
        {"mqtt://h/caf\xC3", "UTF-8"},
        {"mqtt://h/t?json=", "campo JSON"},
        {"mqtt://h/t?json=a..b", "campo JSON"},
        {"mqtt://h/t?colour=red", "desconhecido"},
        {"mqtt://h/t?json=a&json=b", "repetido"},
        {"mqtt://h/t?ca=x", "mqtts"},
        {"mqtts://h/t?cert=c", "chave"},
        {"mqtts://h/t?verify=no", "verify"},
        {"mqtt://h/t?stale=0", "stale"},
        {"modbus://h/1/holding", "esperado"},
        {"modbus://h/256/holding/1", "unidade"},
        {"modbus://h/1/coil/1", "holding"},
        {"modbus://h/1/holding/65535?type=float32", "endereço"},
        {"modbus://h/1/holding/-1", "endereço"},
        {"modbus://h/1/holding/1?type=real", "type"},
        {"modbus://h/1/holding/1?scale=inf", "escala"},
        {"modbus://h/1/holding/1?period=0", "período"},
    };
    for (const auto& [in, word] : cases) {
        const ParsedSource p = parseSource(in);
        EXPECT_FALSE(p.setting) << in;
        EXPECT_NE(p.error.find(word), std::string::npos) << in << ": " << p.error;
    }
}

}  // namespace
}  // namespace vorn::sources
