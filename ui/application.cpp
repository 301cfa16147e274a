#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace vorn::ui {

void prepareApplication(QApplication& app) {
    // One style everywhere, so that the pixel layout looks the same on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setApplicationName(QStringLiteral("vorn"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorn.VORN"));
    app.setWindowIcon(QIcon(QStringLiteral(":/vorn/org.vorn.VORN.svg")));
}

}  // namespace vorn::ui
