// Where a slot or a flow takes its live readings from: nowhere, an MQTT topic or a Modbus TCP
// register, written as one address ("mqtt://host:1883/plant/ph?json=a.b",
// "modbus://host:502/1/holding/100?type=float32&order=big&scale=0.1"). A password never stands in
// an address: it goes to the keyring.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vorn::sources {

struct MqttSource {
    bool tls = false;  // mqtts://
    std::string user;  // "" for none
    std::string host;
    int port = 1883;
    std::string topic;      // one topic, no wildcards
    std::string jsonField;  // "a.b": the field of a JSON payload; "" for a plain number
    std::string caFile;     // "" for the system's certificates
    std::string certFile, keyFile;  // the client's certificate, or none
    bool verifyPeer = true;  // the broker's certificate and name checked (mqtts)
    bool operator==(const MqttSource&) const = default;
};

enum class RegisterTable { Holding, Input };
enum class RegisterType { Int16, Uint16, Int32, Float32 };
enum class WordOrder { Big, Little };  // of the two words of a 32-bit value: high word first, or low

struct ModbusSource {
    std::string host;
    int port = 502;
    int unit = 1;
    RegisterTable table = RegisterTable::Holding;
    int address = 0;
    RegisterType type = RegisterType::Uint16;
    WordOrder order = WordOrder::Big;
    double scale = 1, offset = 0;  // value = register × scale + offset
    double periodSeconds = 1;      // between two reads
    bool operator==(const ModbusSource&) const = default;
};

inline constexpr double kDefaultStaleSeconds = 60;

struct SourceSetting {
    std::variant<std::monostate, MqttSource, ModbusSource> how;
    double staleSeconds = kDefaultStaleSeconds;  // no reading for this long marks the slot stale
    bool none() const { return std::holds_alternative<std::monostate>(how); }
    bool operator==(const SourceSetting&) const = default;
};

// A setting, or the reason (in Portuguese, as the dialog shows it) that the address is none.
struct ParsedSource {
    std::optional<SourceSetting> setting;
    std::string error;
};
ParsedSource parseSource(std::string_view address);

// The address of a setting, its defaults left out: parseSource gives the setting back.
std::string sourceAddress(const SourceSetting& setting);

// Registers that a Modbus value takes: 1 or 2.
int registerCount(RegisterType type);

}  // namespace vorn::sources
