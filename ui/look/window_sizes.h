// The sizes of the window's own parts, which hold no control of the form: in pixels.
#pragma once

namespace vorn::ui::sizes {

// The client area of the window restored; the title banner with its two lines; the status bar.
inline constexpr int kClientWidth = 1003, kClientHeight = 722, kBannerHeight = 62, kTitleLineHeight = 30,
                     kStatusBarHeight = 19;
// A window manager's frame before the window is on screen and the frame is known: its border and
// its title bar.
inline constexpr int kFrameGuess = 4, kTitleBarGuess = 30;

// The results page: its panel, the heading, the height of a line of the two lists.
inline constexpr int kResultsPanelHeight = 419, kResultsHeadingHeight = 23, kResultsLineHeight = 16;
// The chart of the periods under the two lists: its gap under them and its size, also that of its
// picture in the exports and the report.
inline constexpr int kPeriodsChartGap = 8, kPeriodsChartWidth = 700, kPeriodsChartHeight = 290;

// The periods page: the white panel of the delete button beside the grid; the grid's rows and its
// columns at their narrowest.
inline constexpr int kDeletePanelWidth = 158, kGridRowHeight = 20, kGridColumnWidth = 53;

}  // namespace vorn::ui::sizes
