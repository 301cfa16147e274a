/*
 * Turns the bytes of a message or the words of registers into one finite double, or into a refusal
 * with the reason for the user. Bad input is reported in the returned PayloadValue and not by an
 * exception. Both readers end in finite(), which keeps infinities and NaN from reaching a caller
 * as values.
 */
#include "payload.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vorn::sources {

namespace {

PayloadValue refused(std::string why) { return {std::nullopt, std::move(why)}; }

PayloadValue finite(double v) {
    if (!std::isfinite(v)) return refused("o valor não é um número finito");
    return {v, {}};
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // Without this, a text of blanks alone would call substr with npos and throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

PayloadValue readPayload(std::string_view payload, std::string_view jsonField) {
    if (payload.size() > kMaxPayloadBytes)
        return refused("mensagem de " + std::to_string(payload.size()) + " bytes, acima do limite de 64 KiB");
    if (jsonField.empty()) {
        const std::string_view text = trimmed(payload);
        double v = 0;
        // from_chars ignores the locale and stops at the first character it cannot use: "7,25"
        // ends at the comma, so `end` falls short of the text and the message is refused.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars reads "inf" and "nan" too: the finite check refuses them.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return refused("a mensagem não é um número");
        return finite(v);
    }
    // The last argument turns exceptions off; a text that does not parse comes back as a discarded
    // value.
    const auto json = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    if (json.is_discarded()) return refused("a mensagem não é JSON válido");
    const nlohmann::json* at = &json;
    // For "a.b", start 0 finds the dot at 1 and reads key "a"; start 2 finds no dot, takes the
    // size 3 and reads "b"; start 4 then ends the loop.
    for (std::size_t start = 0; start <= jsonField.size();) {
        const auto dot = std::min(jsonField.find('.', start), jsonField.size());
        const std::string key(jsonField.substr(start, dot - start));
        if (!at->is_object() || !at->contains(key))
            return refused("o JSON não tem o campo '" + std::string(jsonField) + "'");
        at = &(*at)[key];
        start = dot + 1;
    }
    if (!at->is_number()) return refused("o campo '" + std::string(jsonField) + "' não é um número");
    return finite(at->get<double>());
}

PayloadValue registerValue(std::span<const std::uint16_t> words, const ModbusSource& source) {
    if (words.size() != static_cast<std::size_t>(registerCount(source.type)))
        return refused("resposta com " + std::to_string(words.size()) + " registradores");
    double raw = 0;
    if (words.size() == 1) {
        raw = source.type == RegisterType::Int16 ? static_cast<double>(static_cast<std::int16_t>(words[0]))
                                                 : static_cast<double>(words[0]);
    } else {
        const bool highFirst = source.order == WordOrder::Big;
        // The words 0x4148, 0x0000 in big order, or swapped in little order, both give 0x41480000,
        // which is 12.5 as a float.
        const std::uint32_t bits = (static_cast<std::uint32_t>(words[highFirst ? 0 : 1]) << 16) | words[highFirst ? 1 : 0];
        raw = source.type == RegisterType::Int32 ? static_cast<double>(static_cast<std::int32_t>(bits))
                                                 : static_cast<double>(std::bit_cast<float>(bits));
    }
    // Checked before scaling, so that a bad register has its own message; finite() then catches a
    // scaled result that overflows.
    if (!std::isfinite(raw)) return refused("o registrador não guarda um número finito");
    return finite(raw * source.scale + source.offset);
}

}  // namespace vorn::sources
