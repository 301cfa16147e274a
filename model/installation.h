// The installation the user simulates, named on the configuration page: the title line, the
// report and the exports name it. With no name they name the sample installation, as always.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "controls.h"

namespace vorn {

inline constexpr const char* kSampleInstallation = "Sistema de Exemplo";
// Characters (code points) a name may have: a title line's width.
inline constexpr std::size_t kInstallationNameMaxLength = 80;

// The name as it is shown: blanks at the ends dropped; an empty one is the sample installation's.
std::string shownInstallation(std::string_view name);

// Whether the text is a name the field can hold: UTF-8 of at most kInstallationNameMaxLength
// characters, none of them a control character. (A file's text is checked with this.)
bool validInstallationName(std::string_view name);

// The name's field: one line of text, edited by the user and kept in the session.
class TextField : public Control {
public:
    using Control::Control;
    const std::string& text() const { return text_; }
    // The user's edit, or the program's: the whole text replaced by what the field can hold of it
    // (control characters dropped, cut after kInstallationNameMaxLength characters); raises
    // onChange when the text changes. The user's edit does nothing while the field is disabled.
    void type(std::string_view text);
    void setText(std::string_view text);
    Event onChange;

private:
    std::string text_;
};

}  // namespace vorn
