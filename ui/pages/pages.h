// The builders of the window's parts. Each makes the widgets of one part, laid out from the
// layout's tables, and binds them to the headless form's controls.
#pragma once

#include <QString>
#include <array>

#include "action_runner.h"
#include "main_form.h"

class QWidget;

namespace vorn::ui {

struct Context {
    vorn::MainForm& main;
    ActionRunner& actions;
    vorn::Form& form() const { return main.form; }
    vorn::PeriodsPage& periods() const { return main.periods; }
};

// Puts a widget at a place of the layout.
void setPlace(QWidget& widget, const vorn::Geometry& place);

// A caption made into an accessible name: blanks at the ends dropped, inner runs of blanks made one.
QString accessibleCaption(const char* caption);

class StackedColumn;
// Stacks a box in a column at the form's top, left and height for its control; the column gives
// the width.
void stackAsForm(StackedColumn& column, QWidget* box, const vorn::Control& control, int topOffset = 0);

// A panel's background colour; a plain white panel.
void paintBackground(QWidget& panel, vorn::Colour colour);
QWidget* whitePanel(QWidget* parent = nullptr);

// The rows of the configuration page: a setting and its label.
struct SettingRow {
    vorn::Flow flow;
    const char* label;
};
inline constexpr std::array<SettingRow, 3> kSettingRows{
    {{vorn::Flow::Qd, "Qd:"}, {vorn::Flow::Vd, "Vd (l/s):"}, {vorn::Flow::Vf, "Vf (l/s):"}}};

QWidget* buildBanner(const Context& context, QWidget* parent);      // pnlTopo
QWidget* buildMenuColumn(const Context& context, QWidget* parent);  // pnlEsquerdo
QWidget* buildDiagramPage(QWidget* parent);                         // tabDiagrama
QWidget* buildConfigPage(const Context& context, QWidget* parent);  // tabConfig
QWidget* buildResultsPage(const Context& context, QWidget* parent); // tabResultados
QWidget* buildPeriodsPage(const Context& context, QWidget* parent); // tabPeriodos
QWidget* buildChartPanel(const Context& context, QWidget* parent);  // pnlGrafico

// A stream page (tabQ_E, tabQ_S, tabReuso): its white panel, and at its right the chart panel
// while the page holds it.
QWidget* buildStreamPage(const Context& context, vorn::Stream stream, QWidget* parent);
void holdChartPanel(QWidget& streamPage, QWidget& chartPanel);

}  // namespace vorn::ui
