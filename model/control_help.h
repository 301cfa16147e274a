// What each input of the window is: the one table from which its tooltip, its "O que é isto?" and
// the F1 help are written. A control's help names the quantity, its unit, its range on its page as
// the editor holds it now (the exit and reuse flows follow the entry flow, Qd the exit quality)
// and, in one line, what it means for the index.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form.h"

namespace vorn {

struct ControlHelp {
    std::string quantity;  // "pH, Entrada"
    std::string unit;      // "" for a switch or a button
    std::string range;     // "2 a 12", "" where there is none
    std::string meaning;
};

// The help of the control with this name (an editor, its slider, its group's caption, a box, a
// button, the installation's name), or nothing for a control that needs none.
std::optional<ControlHelp> controlHelp(const Form& form, std::string_view name);

// The editor whose range the help of the control reads (the control itself, or the editor of its
// slider or caption), "" for none.
std::string_view rangeEditor(std::string_view name);

// The help as one text: the quantity, "Unidade: …", "Faixa nesta página: …" and the meaning, one
// to a line.
std::string helpText(const ControlHelp& help);

}  // namespace vorn
