/*
 * Checks how raw input becomes a number: readPayload for text or JSON messages, registerValue for
 * Modbus register words. Both return a PayloadValue, which holds either the value or a refusal in
 * Portuguese. The tests run tables of cases, and the refusals are matched by a telling word, so
 * their wording may change around it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "payload.h"

namespace vorn::sources {
namespace {

// An empty field takes the whole payload as the number, blanks around it allowed. Otherwise the
// field is a path into the JSON, with a dot for each level down.
TEST(Payload, NumbersPlainAndInJson) {
    const struct {
        const char* payload;
        const char* field;
        double value;
    } cases[] = {
        {"7.25", "", 7.25},          {" -3\n", "", -3},         {"1e2", "", 100},
        {"{\"v\": 4.5}", "v", 4.5},  {"{\"a\":{\"b\":-1}}", "a.b", -1}, {"{\"a\":{\"b\":2},\"c\":\"x\"}", "a.b", 2},
    };
    for (const auto& c : cases) {
        const PayloadValue v = readPayload(c.payload, c.field);
        ASSERT_TRUE(v.value) << c.payload << ": " << v.refusal;
        EXPECT_EQ(*v.value, c.value) << c.payload;
    }
}

// A decimal comma is refused, and so is a number in quotes. "1e999" overflows a double and counts
// as no number, while "nan" and "inf" are refused as not finite.
TEST(Payload, RefusedPayloadsSayWhy) {
    const struct {
        std::string payload;
        const char* field;
        const char* word;
    } cases[] = {
        {"", "", "não é um número"},          {"abc", "", "não é um número"},     {"7,5", "", "não é um número"},
        {"nan", "", "finito"},                {"inf", "", "finito"},             {"1e999", "", "não é um número"},
        {"{\"v\":1}", "", "não é um número"}, {"{\"v\": ", "v", "JSON válido"},  {"[1]", "v", "não tem o campo"},
        {"{\"w\":1}", "v", "não tem o campo"}, {"{\"v\":\"1\"}", "v", "não é um número"},
        {"{\"v\":{\"b\":1}}", "v.b.c", "não tem o campo"},
        {std::string(kMaxPayloadBytes + 1, '1'), "", "64 KiB"},
    };
    for (const auto& c : cases) {
        const PayloadValue v = readPayload(c.payload, c.field);
        EXPECT_FALSE(v.value) << c.payload.substr(0, 40);
        EXPECT_NE(v.refusal.find(c.word), std::string::npos) << c.payload.substr(0, 40) << ": " << v.refusal;
    }
    // At the limit it is still read; deep nesting is refused without harm.
    EXPECT_TRUE(readPayload(std::string(kMaxPayloadBytes - 1, ' ') + "1", "").value);
    // The brackets fill the limit without passing it, so the size check lets them through and the
    // nesting itself is what gets refused.
    EXPECT_FALSE(readPayload(std::string(kMaxPayloadBytes / 2, '[') + std::string(kMaxPayloadBytes / 2, ']'), "v").value);
}

// Register words in each type and word order: 0x4148 0x0000 is 12.5 as a float32, high word first.
TEST(Payload, RegisterWordsInEachTypeAndOrder) {
    auto source = [](RegisterType t, WordOrder o, double scale = 1, double offset = 0) {
        ModbusSource m;
        m.type = t;
        m.order = o;
        m.scale = scale;
        m.offset = offset;
        return m;
    };
    // Worked values: words 1 and 2, high first, give 1 × 65536 + 2 = 65538; 725 × 0.01 + 0 = 7.25;
    // 10 × 0.5 - 1 = 4.
    const struct {
        std::vector<std::uint16_t> words;
        ModbusSource m;
        double value;
    } cases[] = {
        {{0xFFFF}, source(RegisterType::Uint16, WordOrder::Big), 65535},
        {{0xFFFF}, source(RegisterType::Int16, WordOrder::Big), -1},
        {{0x8000}, source(RegisterType::Int16, WordOrder::Big), -32768},
        {{0x0001, 0x0002}, source(RegisterType::Int32, WordOrder::Big), 65538},
        {{0x0002, 0x0001}, source(RegisterType::Int32, WordOrder::Little), 65538},
        {{0xFFFF, 0xFFFE}, source(RegisterType::Int32, WordOrder::Big), -2},
        {{0x4148, 0x0000}, source(RegisterType::Float32, WordOrder::Big), 12.5},
        {{0x0000, 0x4148}, source(RegisterType::Float32, WordOrder::Little), 12.5},
        {{725}, source(RegisterType::Uint16, WordOrder::Big, 0.01, 0), 7.25},
        {{10}, source(RegisterType::Int16, WordOrder::Big, 0.5, -1), 4},
    };
    for (const auto& c : cases) {
        const PayloadValue v = registerValue(c.words, c.m);
        ASSERT_TRUE(v.value) << v.refusal;
        // Scaling by 0.01 is not exact in binary, hence the comparison within a few units in the
        // last place.
        EXPECT_DOUBLE_EQ(*v.value, c.value);
    }
    // 0x7FC00000 is a NaN as a float32, and it must not come out as a reading.
    const std::uint16_t nan[] = {0x7FC0, 0x0000};
    EXPECT_FALSE(registerValue(nan, source(RegisterType::Float32, WordOrder::Big)).value);
    // A 32-bit type needs two words; a single one is refused.
    const std::uint16_t one[] = {1};
    EXPECT_FALSE(registerValue(one, source(RegisterType::Float32, WordOrder::Big)).value);
}

}  // namespace
}  // namespace vorn::sources
