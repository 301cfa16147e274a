// The three stream pages: ten slot groups stacked from the top in the order of their kind codes,
// the quality label, the flow group and the flow label. The form places every control; the page
// widens the stacked boxes to the column beside the chart panel, as their top alignment does.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "layout.h"
#include "accessibility.h"
#include "binders.h"
#include "look.h"
#include "pages.h"
#include "slider_widget.h"
#include "stacked_column.h"
#include "styled_label.h"
#include "value_editor_widget.h"

namespace vorn::ui {

namespace {

StyledLabel* resultLabel(vorn::Label& label) {
    auto* widget = new StyledLabel;
    widget->setFont(verdana(16, true));
    widget->setBorder(Border::Single);
    widget->setRaisedText(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The form colours them: blue on cream on the entry page, red on money green elsewhere.
    bindLabel(label, *widget, ShowCaption | ShowTextColour | ShowBackground, Placement::Parent);
    return widget;
}

void checkBox(vorn::CheckBox& box, const QString& group, QWidget* parent, ActionRunner& actions) {
    auto* widget = new QCheckBox(parent);
    bindCheckBox(box, *widget, actions);
    widget->setAccessibleName(group + QStringLiteral(": ") + QString::fromStdString(box.caption()));
}

void configButton(vorn::Button& button, const QString& group, QWidget* parent, ActionRunner& actions) {
    auto* widget = new QPushButton(parent);
    bindButton(button, *widget, actions);
    widget->setAccessibleName(group + QStringLiteral(": ") + QString::fromStdString(button.caption()));
}

void editorAndSlider(vorn::ValueEditor& editor, vorn::Slider& slider, const QString& group, QWidget* parent,
                     ActionRunner& actions) {
    (new ValueEditorWidget(editor, actions, parent))->setAccessibleLabel(group);
    (new SliderWidget(slider, actions, parent))->setAccessibleName(group);
}

// A slot's controls are named with its parameter and its stream, "PH da Água, Saída": the three
// stream pages have the same parameters.
QGroupBox* slotGroup(vorn::SlotControls& slot, const QString& stream, ActionRunner& actions) {
    auto* group = new QGroupBox;
    bindGroup(slot.group, *group, Placement::Parent);
    const QString name = accessibleCaption(slot.row.caption) + QStringLiteral(", ") + stream;
    // Left to right, which is also the tab order.
    editorAndSlider(slot.editor, slot.slider, name, group, actions);
    auto* z = new StyledLabel(group);
    z->setFont(verdana(11, true));
    z->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bindLabel(slot.zLabel, *z, ShowCaption, Placement::Form);
    checkBox(slot.enabledBox, name, group, actions);
    checkBox(slot.sensorBox, name, group, actions);
    configButton(slot.configButton, name, group, actions);
    return group;
}

QGroupBox* flowGroup(vorn::FlowControls& flow, ActionRunner& actions) {
    auto* group = new QGroupBox;
    bindGroup(flow.group, *group, Placement::Parent);
    const QString name = accessibleCaption(flow.row.groupCaption);
    editorAndSlider(flow.editor, flow.slider, name, group, actions);
    if (flow.sensorBox) checkBox(*flow.sensorBox, name, group, actions);
    if (flow.configButton) configButton(*flow.configButton, name, group, actions);
    return group;
}

}  // namespace

QWidget* buildStreamPage(const Context& context, vorn::Stream stream, QWidget* parent) {
    vorn::Form& form = context.form();
    const auto& streamRow = vorn::kStreams[static_cast<std::size_t>(stream)];

    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromUtf8(streamRow.page));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* column = new StackedColumn;
    column->setObjectName(QString::fromUtf8(streamRow.panel));
    paintBackground(*column, vorn::kWhite);
    row->addWidget(column, 1);

    // The page shows its slots from the top by kind code; the slot order is the calculation's.
    // The stream is named as the menu entry of its page.
    const auto& pages = form.pgControle().pages();
    const auto pageIndex = std::find(pages.begin(), pages.end(), streamRow.page) - pages.begin();
    const QString streamName = pageName(form.menuLabel(static_cast<vorn::Page>(pageIndex)).caption());
    auto slots = vorn::slotsOf(stream);
    std::array<const vorn::SlotRow*, 10> byKind{};
    std::transform(slots.begin(), slots.end(), byKind.begin(), [](const auto& s) { return &s; });
    std::sort(byKind.begin(), byKind.end(), [](auto a, auto b) { return a->kind() < b->kind(); });
    for (const auto* slot : byKind) {
        auto& controls = form.slot(slot->code);
        stackAsForm(*column, slotGroup(controls, streamName, context.actions), controls.group);
    }
    auto& flow = form.flow(vorn::flowOf(stream));
    stackAsForm(*column, resultLabel(form.qualityLabel(stream)), form.qualityLabel(stream));
    stackAsForm(*column, flowGroup(flow, context.actions), flow.group);
    stackAsForm(*column, resultLabel(form.flowLabel(stream)), form.flowLabel(stream));
    const auto& last = form.flowLabel(stream).geometry();
    column->setMinimumSize(vorn::layout::kStreamColumnWidth, last.top + last.height);
    return page;
}

void holdChartPanel(QWidget& streamPage, QWidget& chartPanel) {
    if (chartPanel.parentWidget() == &streamPage) return;
    streamPage.layout()->addWidget(&chartPanel);
    chartPanel.show();
}

}  // namespace vorn::ui
