// What the window shows of the live sources: beside each control with a source, a short state
// ("há 3 s", "parada") whose tooltip and accessible description give it in full; in the status bar,
// why the automatic capture is paused. It also drives the sources in time: readings waiting are
// applied when the form may next be updated (at most ten times a second), and the ages and
// staleness are looked at again every second. "Configurar" opens the source's dialog.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "action_runner.h"
#include "main_form.h"

class QLabel;
class QStatusBar;
class QTimer;
class QWidget;

namespace vorn::ui {


class LiveSourcesView : public QObject {
    Q_OBJECT
public:
    // Lives as long as `owner`, the widgets of the form shown.
    // "Configurar" calls `configure` with the editor's name.
    LiveSourcesView(QWidget& window, QStatusBar& statusBar, vorn::MainForm& main, ActionRunner& actions,
                    std::function<void(const std::string&)> configure, QWidget& owner);
    ~LiveSourcesView() override;

private:
    void showStates();

    QWidget& window_;
    vorn::MainForm& main_;
    ActionRunner& actions_;
    QTimer* flushTimer_;
    std::vector<std::pair<std::string, QLabel*>> stateLabels_;  // by editor name
    QLabel* status_;
};

}  // namespace vorn::ui
