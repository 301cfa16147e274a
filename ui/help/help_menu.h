// The menu "Aj&uda": how to read the window, the keyboard's shortcuts, "O que é isto?" and what
// the program is; and F1, the help of the control with the focus.
#pragma once

#include <QSize>
#include <QString>
#include <array>

class QDialog;
class QMenu;
class QMenuBar;
class QWidget;

namespace vorn::ui {

struct Shortcut {
    const char* keys;
    const char* what;
};
// Every key of the window beyond typing, as "Atalhos do teclado" lists it.
extern const std::array<Shortcut, 20> kShortcuts;

class HelpMenu {
public:
    // `version` as the caption shows it ("" for none).
    HelpMenu(QWidget& window, QMenuBar& menuBar, const QString& version);

    QMenu& menu() const { return *menu_; }
    // The windows of the entries; each opens (or comes to the front) and is returned.
    QDialog& showHowToRead();
    QDialog& showShortcuts();
    QDialog& showAbout();

    // The texts the windows show.
    static QString howToReadText();
    static QString shortcutsText();
    QString aboutText() const;

private:
    QDialog& textWindow(QDialog*& window, const char* name, const QString& title, const QString& html, QSize size);

    QWidget& window_;
    QString version_;
    QMenu* menu_ = nullptr;
    QDialog* howToRead_ = nullptr;
    QDialog* shortcuts_ = nullptr;
    QDialog* about_ = nullptr;
};

}  // namespace vorn::ui
