// The box of the configuration page that names the installation: the title line, the report and
// the exports then name it in place of the sample installation.
#pragma once

#include "pages.h"

class QLineEdit;

namespace vorn::ui {

class StackedColumn;

// Stacks the box under the intervals box of the page.
void stackInstallationBox(const Context& context, StackedColumn& page);

// The field's widget shows the form's field and sends the user's edits to it.
void bindTextField(vorn::TextField& field, QLineEdit& widget, ActionRunner& actions);

}  // namespace vorn::ui
