// What every program that opens the window sets up first: the style and the icon.
#pragma once

class QApplication;

namespace vorn::ui {

void prepareApplication(QApplication& app);

}  // namespace vorn::ui
