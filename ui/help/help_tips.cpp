#include "help_tips.h"

#include <QApplication>
#include <QWhatsThis>
#include <QWidget>

#include "binders.h"
#include "control_help.h"

namespace vorn::ui {

void installHelpTips(QWidget& root, vorn::Form& form) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (name.empty() || !vorn::controlHelp(form, name)) continue;
        auto show = [widget, &form, name] {
            const QString text = toQString(vorn::helpText(*vorn::controlHelp(form, name)));
            if (widget->toolTip() == text) return;
            widget->setToolTip(text);
            widget->setWhatsThis(text);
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
