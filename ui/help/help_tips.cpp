#include "help_tips.h"

#include <QApplication>
#include <QWhatsThis>
#include <QWidget>

#include "binders.h"
#include "control_help.h"

namespace vorn::ui {

QString helpHtml(const vorn::ControlHelp& help) {
    // Rich text, which a tooltip wraps at a readable width; the quantity in bold.
    QStringList lines = QString::fromStdString(vorn::helpText(help)).split(u'\n');
    for (QString& line : lines) line = line.toHtmlEscaped();
    lines.front() = QStringLiteral("<b>") + lines.front() + QStringLiteral("</b>");
    return QStringLiteral("<p>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString helpSpeech(const vorn::ControlHelp& help) {
    // A screen reader reads the description as it stands, tags and all: plain text, one sentence a
    // line, so that the lines do not run into each other.
    QStringList lines = QString::fromStdString(vorn::helpText(help)).split(u'\n');
    for (QString& line : lines)
        if (!line.endsWith(u'.')) line += u'.';
    return lines.join(u' ');
}

void installHelpTips(QWidget& root, vorn::Form& form) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (name.empty() || !vorn::controlHelp(form, name)) continue;
        auto show = [widget, &form, name] {
            const vorn::ControlHelp help = *vorn::controlHelp(form, name);
            const QString text = helpHtml(help);
            if (widget->toolTip() == text) return;
            widget->setToolTip(text);
            widget->setWhatsThis(text);
            // Else the screen reader takes the tooltip's rich text for the description.
            widget->setAccessibleDescription(helpSpeech(help));
        };
        // A range follows its editor: the help changes with it.
        if (vorn::Control* editor = form.find(vorn::rangeEditor(name))) keepWith(*widget, editor->addObserver(show));
        show();
    }
}

QString helpOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (!widget->whatsThis().isEmpty()) return widget->whatsThis();
    return {};
}

void showFocusHelp(QWidget& window) {
    QWidget* focus = window.focusWidget();
    const QString text = helpOf(focus);
    if (!focus || text.isEmpty()) return;
    QWhatsThis::showText(focus->mapToGlobal(QPoint(0, focus->height())), text, focus);
}

}  // namespace vorn::ui
