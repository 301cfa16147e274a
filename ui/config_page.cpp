// The configuration page: the rows Qd, Vd and Vf, the reuse switch and the automatic intervals.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "binders.h"
#include "look.h"
#include "pages.h"
#include "slider_widget.h"
#include "stacked_column.h"
#include "styled_label.h"
#include "value_editor_widget.h"

namespace vorn::ui {

namespace {

// What the form leaves to the page: the first box, the rows' inset in it and their labels, and
// the intervals box with its check box and label.
constexpr int kRowsBoxHeight = 120, kRowsTop = 15, kRowInset = 2;
// Places are relative to the parent widget: this one to a row's panel, those of the intervals to
// their box.
constexpr Place kRowLabel{10, 5, 58, 18};
constexpr int kIntervalsTop = 177, kIntervalsHeight = 57;
constexpr Place kIntervalsBox{8, 15, 205, 17}, kSecondsLabel{218, 15, 76, 19};

// The parent deletes the label; the returned pointer is for further settings and is not an owner.
StyledLabel* fixedLabel(const char* text, QWidget* parent, const Place& place, bool raised) {
    auto* label = new StyledLabel(parent);
    label->setText(QString::fromUtf8(text));
    label->setFont(verdana(11, true));
    label->setRaisedText(raised);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setPlace(*label, place);
    return label;
}

// Builds one panel for each entry of kSettingRows and connects its editor and slider to the
// controls of that entry's flow. The box is returned without a parent, for the caller to place.
QGroupBox* settingRows(const Context& context) {
    auto* box = new QGroupBox;
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* rows = new StackedColumn;
    auto* fill = new QVBoxLayout(box);
    // The layout's default margins would shift the rows away from the offsets given to place().
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(rows);
    for (const auto& row : kSettingRows) {
        vorn::FlowControls& flow = context.form().flow(row.flow);
        auto* panel = whitePanel();
        panel->setObjectName(QString::fromUtf8(flow.row.groupBox));
        // Drops the last character whatever it is, "Qd:" becoming "Qd", so a label must end in its
        // colon. The editor and the slider share the name.
        const QString name = accessibleCaption(row.label).chopped(1);  // without the colon
        fixedLabel(row.label, panel, kRowLabel, true);
        (new ValueEditorWidget(flow.editor, context.actions, panel))->setAccessibleLabel(name);
        (new SliderWidget(flow.slider, context.actions, panel))->setAccessibleName(name);
        // The form's geometry decides the row's place within the box: a group with its top at 30
        // lands at 30 + 15 = 45.
        const auto& g = flow.group.geometry();
        rows->place(panel, kRowInset, kRowsTop + g.top, g.height, -kRowInset);
    }
    return box;
}

}  // namespace

// Builds the page from top to bottom, taking the reuse box from the form and the intervals from
// the periods page. The widgets are made with new and left to their Qt parents to delete; with a
// null `parent` the page belongs to the caller.
QWidget* buildConfigPage(const Context& context, QWidget* parent) {
    vorn::Form& form = context.form();
    vorn::PeriodsPage& periods = context.periods();
    auto* page = new StackedColumn(parent);
    page->setObjectName(QStringLiteral("tabConfig"));

    page->place(settingRows(context), 0, 0, kRowsBoxHeight);

    auto* reuse = new QGroupBox;
    bindGroup(form.grpReuso(), *reuse, Placement::Parent);
    // The new check box is passed by reference and not kept: `reuse`, its parent, owns it.
    bindCheckBox(form.chkReuso(), *new QCheckBox(reuse), context.actions);
    // This box is stacked by its group in the form, unlike the other two, which use the constants
    // above.
    stackAsForm(*page, reuse, form.grpReuso());

    auto* intervals = new QGroupBox;
    bindGroup(periods.grpIntervalos, *intervals, Placement::Parent);
    auto* chkIntervalos = new QCheckBox(intervals);
    // The form's side gives no place for this check box, so it is set by hand.
    setPlace(*chkIntervalos, kIntervalsBox);
    bindCheckBox(periods.chkIntervalos, *chkIntervalos, context.actions);
    // The visible label and the editor's accessible name are separate texts; a change of wording
    // has to be made in both.
    fixedLabel("Segundos:", intervals, kSecondsLabel, false);
    (new ValueEditorWidget(periods.edtTimer, context.actions, intervals))->setAccessibleLabel(QStringLiteral("Segundos"));
    bindButton(periods.btnIniciaTimer, *new QPushButton(intervals), context.actions);
    // The box takes the rows from 177 to 233 of the page.
    page->place(intervals, 0, kIntervalsTop, kIntervalsHeight);
    return page;
}

}  // namespace vorn::ui
