// The scenario commands carried out on the Qt window: each one is delivered as the user's own
// input to the widget bound to the named control, on whatever page the widget lies, shown or not.
// Every error box that the input opens is read and closed, as the user closes it. The file
// commands run the operations of the "Arquivo" menu once the file is named (the file dialog is the
// one step left out).
#pragma once

#include <QObject>
#include <memory>

#include "scenario_history.h"
#include "script.h"
#include "uPrincipal.h"
#include "widget_view.h"
#include "window_history.h"

namespace vorn::ui {

class ValueEditorWidget;

class WindowDriver : public vorn::scenario::Driver {
public:
    explicit WindowDriver(const vorn::scenario::Options& options);

    vorn::ErrorBoxes show() override;
    vorn::ErrorBoxes slide(std::string_view slider, std::int64_t position) override;
    vorn::ErrorBoxes type(std::string_view editor, std::string_view text) override;
    vorn::ErrorBoxes up(std::string_view editor) override;
    vorn::ErrorBoxes down(std::string_view editor) override;
    vorn::ErrorBoxes leave(std::string_view editor) override;
    vorn::ErrorBoxes enter(std::string_view editor) override;
    vorn::ErrorBoxes click(std::string_view control) override;
    vorn::ErrorBoxes select(int row) override;
    vorn::ErrorBoxes tick(std::string_view timer) override;
    vorn::ErrorBoxes chart(double xValue) override;
    vorn::ErrorBoxes save(const std::filesystem::path& file) override;
    vorn::ErrorBoxes open(const std::filesystem::path& file) override;
    vorn::ErrorBoxes exportPeriods(const std::filesystem::path& file) override;
    ImportBoxes importTable(const std::filesystem::path& file) override;
    vorn::ErrorBoxes exportTemplate(const std::filesystem::path& file) override;
    vorn::ErrorBoxes exportChart(const std::filesystem::path& file) override;
    vorn::ErrorBoxes exportReport(const std::filesystem::path& file) override;
    vorn::ErrorBoxes source(std::string_view editor, std::string_view address) override;
    vorn::ErrorBoxes reading(std::string_view editor, std::string_view payload) override;
    vorn::ErrorBoxes await(std::string_view editor, double seconds) override;
    std::vector<std::string> print(std::string_view name, std::string_view property) override;
    bool modified() override;  // as the status bar shows it

private:
    // Lets a capture timer's timeout through only when a script ticks it, so that the script
    // alone says how often the timers fire.
    class TimerGate : public QObject {
    public:
        bool open = false;
        bool eventFilter(QObject* watched, QEvent* event) override;
    };

    vorn::Form& form() { return window_.form().form; }
    WidgetView view() { return WidgetView(window_); }
    // Holds the capture timers of the form shown at the gate (a form opened brings new ones).
    void gateTimers();
    // The form shown takes the runner's clock, and its readings enter only when the script says.
    void followSources();
    ValueEditorWidget& editorWidget(std::string_view name);
    // Runs what the event loop has pending (layouts, paints), then the user's input; the error
    // boxes that the input opened, each read and closed with its button.
    template <typename Input>
    vorn::ErrorBoxes delivered(Input&& input);
    // A command of the form that returns its own error boxes, delivered as above.
    template <typename Command>
    vorn::ErrorBoxes withOwnBoxes(Command&& command);
    static void settle();
    vorn::ErrorBoxes caught();
    void activate();
    // Qt moves the focus on its own where the user does not: a window made active gives it to its
    // focus widget only while that is visible, and to its first widget otherwise (so after an
    // error box while the focus is on a page not shown, which the runner reaches and the user
    // does not, and before the window is first shown); a page hidden passes it on. There the
    // focus is put back where the form has it, unseen by the form.
    void keepFormFocus();

    // The runner's clock of the live sources, for every form that the window shows.
    std::shared_ptr<vorn::sources::ManualClock> clock_ = std::make_shared<vorn::sources::ManualClock>();
    TfrmPrincipal window_;
    // A widget of the window bound to no control: the focus moved there leaves the editor that held
    // it. (The window itself, where the focus rests when no control holds it, takes none while it
    // is hidden, before it is first shown.)
    QWidget* bystander_;
    TimerGate timerGate_;
    // With --history: the window's own history, and what the script prints of it.
    std::unique_ptr<WindowHistory> history_;  // goes before the window
    std::unique_ptr<vorn::scenario::HistoryReport> historyReport_;
};

}  // namespace vorn::ui
