// TfrmPrincipal, the main window: it owns the headless form, binds a widget to each of its
// controls, and lays them out as the window is laid out. It holds no rule of behaviour and does
// no calculation: every user action goes to the form, every change of the form reaches a widget.
#pragma once

#include <QMainWindow>
#include <array>

#include "action_runner.h"
#include "main_form.h"

class QStackedWidget;
class QTabBar;

namespace vorn::ui {

class ChartView;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The decimal separator is the user's locale's unless given.
    explicit TfrmPrincipal(char decimalSeparator = localeSeparator(), QWidget* parent = nullptr);

    // The locale's decimal separator, or '.' where it is not a single ASCII character.
    static char localeSeparator();

    // Opens the window as at start: at the size it is laid out at, centred on the screen.
    void open();

    vorn::MainForm& form() { return main_; }
    ActionRunner& actions() { return actions_; }
    ChartView& chart() const { return *chart_; }
    QWidget& chartPanel() const { return *pnlGrafico_; }
    QStackedWidget& pages() const { return *pages_; }
    QTabBar& tabs() const { return *tabs_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    QWidget* buildTotal();
    void bindPages();
    void followChartPanel();
    void fixBorder();

    vorn::MainForm main_;
    ActionRunner actions_;
    // The page control: its tab bar (hidden from start-up on) over the stack of pages.
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* pnlGrafico_ = nullptr;
    ChartView* chart_ = nullptr;
    std::array<QWidget*, vorn::kStreamCount> streamPages_{};
};

}  // namespace vorn::ui
