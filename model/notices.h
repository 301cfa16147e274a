// The sentences the status bar and the screen reader give where a number was not what the user
// might think: a typed value that an editor replaced on leaving, period-set results kept from an
// earlier table.
#pragma once

#include <string>

#include "controls.h"
#include "slots.h"

namespace vorn {

// How a user names the value of a slot or a flow: "Coliformes fecais, Entrada", "Qd", "Vazão de
// água na Entrada".
std::string subjectOf(const SlotRow& slot);
std::string subjectOf(const FlowRow& flow);

// "500 está acima do máximo de Coliformes fecais, Entrada (6,00): usado 6,00"; text that does not
// read as a number is said with the range it was brought into.
std::string replacementNotice(const std::string& subject, const ValueEditor::Replacement& replacement,
                              double minValue, double maxValue, const NumberFormat& format);

// The period-set results kept after the calculation for the table failed with `fault`.
std::string staleSetNotice(const std::string& fault);

}  // namespace vorn
