/*
 * Builds the box for the installation's name and ties its line edit to the form's text field in
 * both directions. An edit runs through the action runner into the field, and the field's text is
 * then copied back into the widget. The same copying runs when the field notifies its observers
 * and once at binding, so the field decides what is shown.
 */
#include "installation_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "binders.h"
#include "layout.h"
#include "look.h"
#include "stacked_column.h"

namespace vorn::ui {

namespace {

// In pixels: the box under the intervals box, as high as it; its label and field.
constexpr int kBoxHeight = 57;
// Both are centred on the same height: 17 + 19 / 2 and 15 + 23 / 2 are both 26.5. The label ends
// at 68, two pixels before the field.
constexpr vorn::Geometry kNameLabel{8, 17, 60, 19}, kNameField{70, 15, 420, 23};

}  // namespace

void bindTextField(vorn::TextField& field, QLineEdit& widget, ActionRunner& actions) {
    widget.setObjectName(toQString(field.name()));
    auto show = [&field, &widget] {
        const QSignalBlocker block(widget);
        const QString text = toQString(field.text());
        if (widget.text() != text) widget.setText(text);  // keeps the cursor while the user types
        showState(field, widget, Placement::Parent);
    };
    keepWith(widget, field.addObserver(show));
    // Unlike textChanged, textEdited is not sent for setText, so text shown from the field does
    // not come back as an edit.
    QObject::connect(&widget, &QLineEdit::textEdited, &widget, [&field, &actions, show](const QString& text) {
        actions.run([&] { field.type(text.toStdString()); });
        show();  // what the field refused goes from the widget too
    });
    show();
}

void stackInstallationBox(const Context& context, StackedColumn& page) {
    auto* box = new QGroupBox(QStringLiteral(" Instalação "));
    box->setObjectName(QStringLiteral("grpInstalacao"));
    auto* label = new QLabel(QStringLiteral("Nome:"), box);
    label->setFont(verdana(11, true));
    setPlace(*label, kNameLabel);
    auto* name = new QLineEdit(box);
    setPlace(*name, kNameField);
    name->setMaxLength(static_cast<int>(vorn::kInstallationNameMaxLength));
    name->setPlaceholderText(QString::fromUtf8(vorn::kSampleInstallation));
    name->setAccessibleName(QStringLiteral("Nome da instalação"));
    label->setBuddy(name);
    bindTextField(context.form().edtInstalacao(), *name, context.actions);
    const auto& above = vorn::layout::kGrpIntervalos;
    page.place(box, above.left, above.top + above.height, kBoxHeight);
}

}  // namespace vorn::ui
