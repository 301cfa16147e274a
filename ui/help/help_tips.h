// Every input of the window explains itself: its tooltip and its "O que é isto?" text are its help
// from the form's table (control_help.h), kept as the ranges on its page change; F1 shows the same
// text for the widget that has the keyboard focus.
#pragma once

#include <QString>

class QWidget;

namespace vorn {
class Form;
struct ControlHelp;
}

namespace vorn::ui {

// The help as a tooltip shows it: the text of helpText as rich text, the quantity in bold.
QString helpHtml(const vorn::ControlHelp& help);
// The help as a screen reader speaks it (the widget's accessible description): plain text.
QString helpSpeech(const vorn::ControlHelp& help);

// Gives the help to each widget under `root` that is bound to a control with help; the texts end
// with the widgets.
void installHelpTips(QWidget& root, vorn::Form& form);

// The help of a widget, or of the nearest widget around it that has help ("" for none).
QString helpOf(const QWidget* widget);

// Shows the help of the widget with the keyboard focus beside it, as "O que é isto?" would.
void showFocusHelp(QWidget& window);

}  // namespace vorn::ui
