#include "contrast.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTableView>
#include <array>
#include <utility>

#include "controls.h"
#include "look.h"

namespace vorn::ui {

namespace {

// The view is kept in the program's settings file, as the recent files are.
const char* const kSettingKey = "view/highContrast";
bool keptView() { return QSettings().value(kSettingKey, false).toBool(); }
void keepView(bool on) { QSettings().setValue(kSettingKey, on); }

bool highContrastOn = false;
const QColor kDisabledText(0x4D, 0x4D, 0x4D);

// The layout's text colours and those of the high-contrast view. Dark green is 5.0:1 on sky
// blue; dark red 4.9:1 on sky blue and 5.7:1 on money green (green 3.0:1, red 2.4:1 and 2.7:1).
constexpr std::array<std::pair<vorn::Colour, vorn::Colour>, 2> kDarker{{
    {vorn::kGreen, 0x005A00},
    {vorn::kRed, 0xA00000},
}};

}  // namespace

bool highContrast() { return highContrastOn; }

QColor shownTextColour(const QColor& colour) {
    if (!highContrastOn) return colour;
    for (const auto& [layout, darker] : kDarker)
        if (colour == toQColor(layout)) return toQColor(darker);
    return colour;
}

void showSelection(QWidget& grid) {
    // White on navy is 16:1; on the style's blue 3.7:1.
    QPalette palette = grid.palette();
    const QPalette style = QApplication::palette(&grid);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         highContrastOn ? toQColor(vorn::kNavy) : style.color(group, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText,
                         highContrastOn ? toQColor(vorn::kWhite) : style.color(group, QPalette::HighlightedText));
    }
    grid.setPalette(palette);
}

ContrastView::ContrastView(QWidget& window, QMenuBar& menuBar) : window_(window) {
    QMenu* menu = menuBar.addMenu(QStringLiteral("&Exibir"));
    menu->setObjectName(QStringLiteral("mnuExibir"));
    action_ = menu->addAction(QStringLiteral("Alto &contraste"));
    action_->setObjectName(QStringLiteral("actAltoContraste"));
    action_->setCheckable(true);
    highContrastOn = keptView();
    action_->setChecked(highContrastOn);
    showDisabledText(window);
    QObject::connect(action_, &QAction::toggled, &window, [this](bool on) { show(on); });
}

void ContrastView::set(bool on) { action_->setChecked(on); }

void showDisabledText(QWidget& window) {
    // Fusion's disabled text is 1.6:1 on white and 1.7:1 on sky blue; this grey is 8.5:1 and
    // 5.0:1, and still lighter than the black of enabled text.
    QPalette palette = window.palette();
    const QPalette style = QApplication::palette(&window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, highContrastOn ? kDisabledText : style.color(QPalette::Disabled, role));
    window.setPalette(palette);
}

void ContrastView::show(bool on) {
    highContrastOn = on;
    keepView(on);
    showDisabledText(window_);
    for (auto* grid : window_.findChildren<QTableView*>()) showSelection(*grid);
    window_.update();
    for (QWidget* child : window_.findChildren<QWidget*>()) child->update();
}

}  // namespace vorn::ui
