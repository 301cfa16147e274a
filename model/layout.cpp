// Where the controls and the window's own parts lie, in pixels within their parents. Sizes that
// the window's design leaves open (editors, boxes and buttons of a slot group) are chosen to fit
// the group.
#include "layout.h"

#include "form.h"

namespace vorn {

namespace {

constexpr int kMenuWidth = 129, kMenuHeight = 25, kMenuStep = 24, kMenuLeft = -1;
constexpr int kSlotGroupHeight = 45;
// A stream page is 874 wide; the chart panel (328) at its right leaves this to the slot groups.
constexpr int kPageWidth = 874, kChartPanelWidth = 328;
constexpr int kSlotGroupWidth = kPageWidth - kChartPanelWidth;

// Within a slot group: value editor, slider, "Z:" label, "Habilitado", "Sensor", "Configurar".
constexpr Geometry kSlotEditor{3, 20, 57, 21}, kSlotSlider{63, 15, 200, 25}, kSlotZLabel{263, 20, 55, 13},
    kSlotEnabledBox{320, 20, 75, 17}, kSlotSensorBox{400, 20, 70, 17}, kSlotConfigButton{472, 20, 70, 21};

// On a stream page, below the slots.
constexpr Geometry kQualityLabel{0, 468, 400, 30}, kFlowGroup{0, 506, 611, 45}, kFlowLabel{0, 556, 400, 30};
// Within a stream flow group.
constexpr Geometry kFlowEditor{3, 20, 80, 21}, kFlowSlider{90, 15, 300, 25}, kFlowSensorBox{400, 20, 70, 17},
    kFlowConfigButton{472, 20, 70, 21};

// The rows Qd, Vd and Vf of the configuration page, 30 high, stacked in the first box.
constexpr int kSettingRowHeight = 30, kSettingRowWidth = kPageWidth;
constexpr Geometry kSettingEditor{70, 5, 90, 19}, kSettingSlider{160, 3, 247, 30};
// Below them the reuse box, then the intervals box.
constexpr Geometry kGrpReuso{0, 120, kPageWidth, 57}, kChkReuso{8, 16, 200, 17};

constexpr Geometry kBtnAdicionaIntervalo{1, 175, 125, 40};  // under the menu
constexpr Geometry kChart{0, 0, kChartPanelWidth, 297}, kLblGrafico{0, 297, kChartPanelWidth, 14};
constexpr Geometry kLbxVORNi{5, 32, 350, 295};  // beside it the periods' list

}  // namespace

namespace layout {

const int kMenuColumnWidth = 127;

const int kStreamColumnWidth = kSlotGroupWidth, kChartPanelHeight = 606;

const int kSettingsBoxHeight = kGrpReuso.top, kSettingRowsTop = 15, kSettingRowInset = 2;
const Geometry kSettingRowLabel{10, 5, 58, 18}, kSecondsLabel{218, 15, 76, 19};

const Geometry kBtnExcluir{10, 3, 141, 29}, kLbxVORNt{kLbxVORNi.left + kLbxVORNi.width, 32, 350, 295},
    kGrpIntervalos{0, kGrpReuso.top + kGrpReuso.height, kPageWidth, 57}, kChkIntervalos{8, 15, 205, 17},
    kEdtTimer{296, 15, 90, 19}, kBtnIniciaTimer{394, 15, 95, 29};

}  // namespace layout

void Form::layOut() {
    for (std::size_t i = 0; i < menu_.size(); ++i)
        menu_[i]->setGeometry({kMenuLeft, kMenuStep * static_cast<int>(i), kMenuWidth, kMenuHeight});
    btnAdicionaIntervalo_.setGeometry(kBtnAdicionaIntervalo);

    for (auto& s : slots_) {
        // Stacked from the top by kind code, pH first: not in slot order.
        const int kind = static_cast<int>(s->row.kind());
        s->group.setGeometry({0, (kind - 1) * kSlotGroupHeight, kSlotGroupWidth, kSlotGroupHeight});
        s->editor.setGeometry(kSlotEditor);
        s->slider.setGeometry(kSlotSlider);
        s->zLabel.setGeometry(kSlotZLabel);
        s->enabledBox.setGeometry(kSlotEnabledBox);
        s->sensorBox.setGeometry(kSlotSensorBox);
        s->configButton.setGeometry(kSlotConfigButton);
    }
    for (auto& l : qualityLabels_) l.setGeometry(kQualityLabel);
    for (auto& l : flowLabels_) l.setGeometry(kFlowLabel);

    for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf}) {
        auto& row = flow(f);
        row.group.setGeometry({0, kSettingRowHeight * static_cast<int>(f), kSettingRowWidth, kSettingRowHeight});
        row.editor.setGeometry(kSettingEditor);
        row.slider.setGeometry(kSettingSlider);
    }
    for (const auto f : {Flow::Ve, Flow::Vs, Flow::Vr}) {
        auto& group = flow(f);
        group.group.setGeometry(kFlowGroup);
        group.editor.setGeometry(kFlowEditor);
        group.slider.setGeometry(kFlowSlider);
        group.sensorBox->setGeometry(kFlowSensorBox);
        group.configButton->setGeometry(kFlowConfigButton);
    }
    grpReuso_.setGeometry(kGrpReuso);
    chkReuso_.setGeometry(kChkReuso);
    lbxVORNi_.setGeometry(kLbxVORNi);

    tc_.setGeometry(kChart);
    lblGrafico_.setGeometry(kLblGrafico);
}

}  // namespace vorn
