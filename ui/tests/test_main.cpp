// GoogleTest with a QApplication; the window tests need no display (offscreen by default).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Settings that tests write stay out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    return RUN_ALL_TESTS();
}
