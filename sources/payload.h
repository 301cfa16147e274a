// A live reading as it arrives: the text of an MQTT payload, or the words of Modbus registers,
// turned into the number it carries, or the reason it carries none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "source_setting.h"

namespace vorn::sources {

inline constexpr std::size_t kMaxPayloadBytes = 64 * 1024;

struct PayloadValue {
    std::optional<double> value;  // finite
    std::string refusal;          // in Portuguese, where there is no value
};

// A plain number ("7.25", blanks around it allowed) when `jsonField` is empty, else the number
// in that field of a JSON object ("a.b" reads {"a": {"b": 7.25}}). At most kMaxPayloadBytes.
PayloadValue readPayload(std::string_view payload, std::string_view jsonField);

// The value of a register (one word) or of two, in the source's type and word order, scaled.
PayloadValue registerValue(std::span<const std::uint16_t> words, const ModbusSource& source);

}  // namespace vorn::sources
