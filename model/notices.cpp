/*
 * Builds the Portuguese sentences about values that were replaced and period results that were
 * kept. The subjectOf overloads turn a slot or flow into the name that replacementNotice puts in
 * its sentence. It all works on the arguments alone and returns new strings, so no order of calls
 * matters.
 */
#include "notices.h"

#include <sstream>

namespace vorn {

namespace {

// Blanks at the ends removed and runs of blanks made one (the captions are padded for the window).
std::string simplified(std::string_view text) {
    // Extraction skips whitespace of every kind, so a caption of blanks alone comes back empty.
    std::istringstream words{std::string(text)};
    std::string out, word;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

}  // namespace

std::string subjectOf(const SlotRow& slot) {
    return simplified(slot.caption) + ", " + kStreams[static_cast<std::size_t>(slot.stream())].name;
}

std::string subjectOf(const FlowRow& flow) {
    // A null header has to leave here, because the fallback below builds a string from it.
    if (!flow.measurementHeader) return "Intervalo de coleta";
    const std::string caption = simplified(flow.groupCaption);
    return caption.empty() ? flow.measurementHeader : caption;
}

std::string replacementNotice(const std::string& subject, const ValueEditor::Replacement& replacement,
                              double minValue, double maxValue, const NumberFormat& format) {
    const std::string used = ": usado " + replacement.used;
    const auto typed = format.parseDouble(replacement.typed);
    // Text that does not parse leaves typed empty, skips both range tests and reaches the last
    // sentence.
    if (typed && *typed > maxValue)
        return replacement.typed + " está acima do máximo de " + subject + " (" + format.format2(maxValue) + ")" + used;
    if (typed && *typed < minValue)
        return replacement.typed + " está abaixo do mínimo de " + subject + " (" + format.format2(minValue) + ")" + used;
    // Empty text gets words of its own, since quotation marks would enclose nothing.
    const std::string what = replacement.typed.empty() ? "O texto vazio" : "“" + replacement.typed + "”";
    return what + " não é um número de " + subject + " (de " + format.format2(minValue) + " a " +
           format.format2(maxValue) + ")" + used;
}

std::string staleSetNotice(const std::string& fault) {
    return "Os resultados do conjunto de períodos são os do cálculo anterior: o cálculo da tabela atual falhou (" +
           fault + ").";
}

}  // namespace vorn
