// GoogleTest with a QApplication; the window tests need no display (offscreen by default, on one
// screen of 1920 × 1080).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "application.h"
#include "modal_watchdog.h"
#include "recent_files.h"

namespace vorn::ui::testing {

ModalWatchdog& modalWatchdog() {
    static ModalWatchdog watchdog(std::chrono::seconds(10));
    return watchdog;
}

}  // namespace vorn::ui::testing

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VORN_TEST_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    // Settings that tests write stay out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    vorn::ui::prepareApplication(app);
    // A folder of this run's own, so that no two test processes share their lists.
    const QTemporaryDir settings;
    vorn::ui::RecentFiles::keepIn(settings.path());
    vorn::ui::testing::modalWatchdog();
    return RUN_ALL_TESTS();
}
