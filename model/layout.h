// Where the parts of the window lie, in pixels within their parents: the one table of fixed
// places (layout.cpp). The form places its controls from it, the periods page its own, and the Qt
// window the panels, boxes and fixed labels that lie among them, which are no controls of the
// form. Sizes of the window's own parts that no control depends on are the window's
// (ui/look/window_sizes.h).
#pragma once

#include "controls.h"

namespace vorn::layout {

// The left column pnlEsquerdo with the menu.
extern const int kMenuColumnWidth;

// A stream page: the column of slot groups and the chart panel pnlGrafico at its right, which is
// as wide as the chart and at least this high.
extern const int kStreamColumnWidth, kChartPanelHeight;

// The configuration page: the box of the rows Qd, Vd and Vf (as high as the reuse box's top), the
// rows' offset in it and their labels, the seconds label in the intervals box.
extern const int kSettingsBoxHeight, kSettingRowsTop, kSettingRowInset;
extern const Geometry kSettingRowLabel, kSecondsLabel;

// The period record's controls.
extern const Geometry kBtnExcluir, kLbxVORNt, kGrpIntervalos, kChkIntervalos, kEdtTimer, kBtnIniciaTimer;

}  // namespace vorn::layout
