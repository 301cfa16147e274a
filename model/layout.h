// Where the parts of the window lie, in pixels within their parents: the one table of fixed
// places (layout.cpp). The form places its controls from it, the periods page its own, and the Qt
// window its panels, boxes and fixed labels, which are no controls of the form.
#pragma once

#include "controls.h"

namespace vorn::layout {

// The window's client area, the title banner with its two lines, the status bar.
extern const int kClientWidth, kClientHeight, kBannerHeight, kTitleLineHeight, kStatusBarHeight;
// The left column pnlEsquerdo with the menu.
extern const int kMenuColumnWidth;

// A stream page: the column of slot groups and the chart panel pnlGrafico at its right, which is
// as wide as the chart and at least this high.
extern const int kStreamColumnWidth, kChartPanelHeight;

// The configuration page: the box of the rows Qd, Vd and Vf (as high as the reuse box's top), the
// rows' offset in it and their labels, the seconds label in the intervals box.
extern const int kSettingsBoxHeight, kSettingRowsTop, kSettingRowInset;
extern const Geometry kSettingRowLabel, kSecondsLabel;

// The results page: its panel, the heading, the height of a line of the two lists.
extern const int kResultsPanelHeight, kResultsHeadingHeight, kResultsLineHeight;

// The periods page: the white panel of the delete button beside the grid; the grid's rows and
// its columns at their narrowest.
extern const int kDeletePanelWidth, kGridRowHeight, kGridColumnWidth;

// The period record's controls.
extern const Geometry kBtnExcluir, kLbxVORNt, kGrpIntervalos, kChkIntervalos, kEdtTimer, kBtnIniciaTimer;

}  // namespace vorn::layout
