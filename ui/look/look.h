// Fonts and colours of the window. The layout names Verdana and MS Sans Serif; where they are not
// installed a close sans-serif (DejaVu Sans) stands in at the same pixel size.
#pragma once

#include <QColor>
#include <QFont>

#include "controls.h"

namespace vorn::ui {

enum class Face { Verdana, SansSerif };

QFont fontOf(Face face, int pixelSize, bool bold = false);
inline QFont verdana(int pixelSize, bool bold = false) { return fontOf(Face::Verdana, pixelSize, bold); }
// The window's default font: MS Sans Serif, 11 pixels.
inline QFont windowFont() { return fontOf(Face::SansSerif, 11); }

// The text of the results lists, the instantaneous one and the periods' one.
inline constexpr vorn::Colour kResultsTextColour = vorn::kNavy;

inline QColor toQColor(vorn::Colour c) {
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

}  // namespace vorn::ui
