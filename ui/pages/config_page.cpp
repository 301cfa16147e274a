// The configuration page: the rows Qd, Vd and Vf, the reuse switch, the automatic intervals and
// the installation's name.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "binders.h"
#include "installation_box.h"
#include "layout.h"
#include "look.h"
#include "pages.h"
#include "slider_widget.h"
#include "stacked_column.h"
#include "styled_label.h"
#include "value_editor_widget.h"

namespace vorn::ui {

namespace {

// Makes a label whose text stays as given: nothing binds it to a control of the form. The place
// counts from the parent's top left corner, and the parent owns the label. The text is read as
// UTF-8.
StyledLabel* fixedLabel(const char* text, QWidget* parent, const vorn::Geometry& place, bool raised) {
    auto* label = new StyledLabel(parent);
    label->setText(QString::fromUtf8(text));
    label->setFont(verdana(11, true));
    label->setRaisedText(raised);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setPlace(*label, place);
    return label;
}

// Builds one white panel for each entry of kSettingRows, with label, editor and slider bound to
// the same flow controls of the form. The box is returned without a parent; buildConfigPage stacks
// it on the page.
QGroupBox* settingRows(const Context& context) {
    auto* box = new QGroupBox;
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* rows = new StackedColumn;
    auto* fill = new QVBoxLayout(box);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(rows);
    for (const auto& row : kSettingRows) {
        vorn::FlowControls& flow = context.form().flow(row.flow);
        auto* panel = whitePanel();
        panel->setObjectName(QString::fromUtf8(flow.row.groupBox));
        // The last character is cut off whatever it is, so each label in kSettingRows must end in
        // its colon: "Vd (l/s):" gives the name "Vd (l/s)".
        const QString name = accessibleCaption(row.label).chopped(1);  // without the colon
        fixedLabel(row.label, panel, vorn::layout::kSettingRowLabel, true);
        (new ValueEditorWidget(flow.editor, context.actions, panel))->setAccessibleLabel(name);
        (new SliderWidget(flow.slider, context.actions, panel))->setAccessibleName(name);
        const auto& g = flow.group.geometry();
        // Top and height follow the form's geometry of the flow group, moved down by
        // kSettingRowsTop; only the side insets are the page's own.
        rows->place(panel, vorn::layout::kSettingRowInset, vorn::layout::kSettingRowsTop + g.top, g.height,
                    -vorn::layout::kSettingRowInset);
    }
    return box;
}

}  // namespace

// Stacks four boxes. The settings box takes its height from the layout constants, the reuse and
// intervals boxes take their place from the form's groups, and the installation box works out its
// own.
QWidget* buildConfigPage(const Context& context, QWidget* parent) {
    vorn::Form& form = context.form();
    vorn::PeriodsPage& periods = context.periods();
    auto* page = new StackedColumn(parent);
    page->setObjectName(QStringLiteral("tabConfig"));

    page->place(settingRows(context), 0, 0, vorn::layout::kSettingsBoxHeight);

    auto* reuse = new QGroupBox;
    bindGroup(form.grpReuso(), *reuse, Placement::Parent);
    // The check box needs no variable here: its parent, the group box, owns it and deletes it.
    bindCheckBox(form.chkReuso(), *new QCheckBox(reuse), context.actions);
    stackAsForm(*page, reuse, form.grpReuso());

    auto* intervals = new QGroupBox;
    bindGroup(periods.grpIntervalos, *intervals, Placement::Parent);
    bindCheckBox(periods.chkIntervalos, *new QCheckBox(intervals), context.actions);
    fixedLabel("Segundos:", intervals, vorn::layout::kSecondsLabel, false);
    (new ValueEditorWidget(periods.edtTimer, context.actions, intervals))->setAccessibleLabel(QStringLiteral("Segundos"));
    bindButton(periods.btnIniciaTimer, *new QPushButton(intervals), context.actions);
    stackAsForm(*page, intervals, periods.grpIntervalos);
    stackInstallationBox(context, *page);
    return page;
}

}  // namespace vorn::ui
