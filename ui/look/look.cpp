#include "look.h"

#include <QStringList>

namespace vorn::ui {

QFont fontOf(Face face, int pixelSize, bool bold) {
    QFont font;
    // The first family found wins; DejaVu Sans has the Verdana-like width that the layout needs.
    font.setFamilies(face == Face::Verdana ? QStringList{"Verdana", "DejaVu Sans"}
                                           : QStringList{"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace vorn::ui
