/*
 * Turns scenario commands into input on the window's widgets, or into calls of its file and source
 * commands, and returns the texts of the error boxes that follow. Commands pass through
 * delivered(), which runs pending events, performs the action and leaves it to caught() to close
 * the boxes and restore activation and focus. Sources run on a shared manual clock and the capture
 * timers sit behind an event filter. Both are tied to the form currently shown, so opening a file
 * has to attach them again. Printing and the modified state are read from the window without any
 * input.
 */
#include "window_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "actions.h"
#include "live_commands.h"
#include "chart_view.h"
#include "file_commands.h"
#include "widget_input.h"
#include "value_editor_widget.h"
#include "window_history.h"

namespace vorn::ui {

using vorn::ErrorBoxes;

namespace {

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative position.
int toInt(std::int64_t position) {
    return static_cast<int>(std::clamp<std::int64_t>(position, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// Returning true drops the event before the QTimer sees it, so no timeout is emitted, yet the
// timer still counts as active, which tick() relies on. Events of other types pass.
bool WindowDriver::TimerGate::eventFilter(QObject*, QEvent* event) { return event->type() == QEvent::Timer && !open; }

WindowDriver::WindowDriver(const vorn::scenario::Options& options)
    : window_(options.separator, options.version.value_or(vorn::buildVersion())), bystander_(new QWidget(&window_)) {
    bystander_->setObjectName(QStringLiteral("scenarioBystander"));
    bystander_->setFocusPolicy(Qt::StrongFocus);
    // Zero size keeps the widget out of sight without hiding it, since a hidden widget cannot hold
    // the focus.
    bystander_->setFixedSize(0, 0);
    window_.setLiveSources(false);
    followSources();
    gateTimers();
    activate();
    // The report is built from the history's writer, so the history comes first. Without the
    // option both pointers stay null.
    if (options.history) {
        HistoryLocation location;
        location.file = QString::fromStdString(options.history->string());
        history_ = std::make_unique<WindowHistory>(window_, location);
        historyReport_ = std::make_unique<vorn::scenario::HistoryReport>(history_->writer());
    }
}

// Running this again on the same timers is harmless, because Qt keeps a filter installed once per
// object.
void WindowDriver::gateTimers() {
    for (vorn::Timer* timer : {&window_.form().periods.tmrIntervalos, &window_.form().periods.tmrControle})
        view().widgetOf<QTimer>(*timer).installEventFilter(&timerGate_);
}

void WindowDriver::followSources() {
    // The script alone says when readings enter and time passes, as it ticks the timers.
    window_.form().sources.setClock(clock_);
    window_.form().sources.onPending = nullptr;
}

void WindowDriver::settle() { QCoreApplication::processEvents(); }

void WindowDriver::activate() {
    // An active window is left alone, so the focus that the last input set is not moved.
    if (QApplication::activeWindow() == &window_) return;
    // Silences the application's own signals, such as focusChanged, until the function returns,
    // which covers keepFormFocus() below.
    const QSignalBlocker unseen(qApp);
    if (window_.isVisible()) {
        window_.activateWindow();
        // The window system activates a shown window asynchronously, so input sent without this
        // wait could arrive while the window is still inactive.
        if (!QTest::qWaitForWindowActive(&window_)) throw std::logic_error("the window does not become active");
    } else {
        // Before it is first shown the user's input reaches it all the same, with the focus moving
        // as it moves in the shown window.
        QApplication::setActiveWindow(&window_);
    }
    keepFormFocus();
}

// Both callers block the application's signals first. With no holder in the form, the focus goes
// to the bystander.
void WindowDriver::keepFormFocus() {
    const vorn::Control* holder = form().focus().holder();
    (holder ? &view().widgetOf<QWidget>(*holder) : bystander_)->setFocus(Qt::ActiveWindowFocusReason);
}

ErrorBoxes WindowDriver::caught() {
    ErrorBoxes boxes;
    // Boxes are taken one at a time until none is open, so their texts come back in the order they
    // were found. The QPointer turns null once its box is deleted.
    while (QPointer<QMessageBox> box = window_.actions().openErrorBox()) {
        boxes.push_back(box->text().toStdString());
        input::click(*box->button(QMessageBox::Ok));
        // processEvents() does not carry out deferred deletions, so they are sent explicitly. A
        // box that survived would be found again by the loop without end, hence the throw.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (box) throw std::logic_error("the error box does not close");
    }
    // A closed box had taken the activation from the window, so it is given back before the next
    // command.
    settle();
    activate();
    return boxes;
}

template <typename Input>
ErrorBoxes WindowDriver::delivered(Input&& input) {
    settle();
    input();
    return caught();
}

template <typename Command>
ErrorBoxes WindowDriver::withOwnBoxes(Command&& command) {
    // The command's own boxes come first, then those the window opened: one returned and two
    // opened give three in that order.
    ErrorBoxes boxes;
    const ErrorBoxes opened = delivered([&] { boxes = command(); });
    boxes.insert(boxes.end(), opened.begin(), opened.end());
    return boxes;
}

ValueEditorWidget& WindowDriver::editorWidget(std::string_view name) {
    return view().widgetOf<ValueEditorWidget>(vorn::scenario::editorNamed(form(), name));
}

ErrorBoxes WindowDriver::show() {
    return delivered([&] {
        // The start-up opens the diagram page, which hides the page of an editor that held the
        // focus before the window was shown.
        const QSignalBlocker unseen(qApp);
        window_.open();
        // Showing is asynchronous too. Once the window is visible, the activate() in caught()
        // takes its waiting branch.
        if (!QTest::qWaitForWindowExposed(&window_)) throw std::logic_error("the window is never shown");
        keepFormFocus();
    });
}

ErrorBoxes WindowDriver::slide(std::string_view name, std::int64_t position) {
    auto& slider = view().widgetOf<QSlider>(vorn::scenario::sliderNamed(form(), name));
    return delivered([&] { input::dragHandle(slider, toInt(position)); });
}

ErrorBoxes WindowDriver::type(std::string_view name, std::string_view text) {
    QLineEdit& line = *editorWidget(name).lineEdit();
    return delivered([&] {
        // The click gives the line the focus, then select-all and paste replace the whole text in
        // one edit rather than key by key. The editor is not left, so the text stays as typed. The
        // clipboard's former content is lost.
        input::click(line);
        input::keys(line, QKeySequence::SelectAll);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        input::keys(line, QKeySequence::Paste);
    });
}

ErrorBoxes WindowDriver::up(std::string_view name) {
    QToolButton& button = *editorWidget(name).upButton();
    return delivered([&] { input::click(button); });
}

ErrorBoxes WindowDriver::down(std::string_view name) {
    QToolButton& button = *editorWidget(name).downButton();
    return delivered([&] { input::click(button); });
}

ErrorBoxes WindowDriver::leave(std::string_view name) {
    QLineEdit& line = *editorWidget(name).lineEdit();
    return delivered([&] {
        // The editor must hold the focus first, or moving it to the bystander would leave some
        // other control instead.
        input::click(line);
        // A click that gave the editor no focus (it is disabled) leaves nothing.
        if (line.hasFocus()) bystander_->setFocus(Qt::MouseFocusReason);
    });
}

ErrorBoxes WindowDriver::enter(std::string_view name) {
    QLineEdit& line = *editorWidget(name).lineEdit();
    return delivered([&] {
        input::click(line);
        input::key(line, Qt::Key_Return);
    });
}

ErrorBoxes WindowDriver::click(std::string_view name) {
    const vorn::Control& control = vorn::scenario::clickableNamed(form(), name);
    // A check box must be bound to a QCheckBox, or widgetOf() throws. Any other clickable control
    // only needs to be a QWidget.
    if (dynamic_cast<const vorn::CheckBox*>(&control)) {
        auto& box = view().widgetOf<QCheckBox>(control);
        return delivered([&] { input::click(box); });
    }
    auto& widget = view().widgetOf<QWidget>(control);
    return delivered([&] { input::click(widget); });
}

ErrorBoxes WindowDriver::select(int row) {
    vorn::PeriodsPage& periods = window_.form().periods;
    if (row < 1 || row > periods.periodCount()) return {};  // no period row of the grid to click
    auto& grid = view().widgetOf<QTableWidget>(periods.grdPeriodos);
    return delivered([&] {
        // The form's grid counts its fixed rows and the table's model does not: with one fixed
        // row, row 1 is model row 0. visualRect() is in viewport coordinates, so the viewport
        // receives the click.
        const QModelIndex cell = grid.model()->index(row - periods.grdPeriodos.fixedRows(), 0);
        input::click(*grid.viewport(), grid.visualRect(cell).center());
    });
}

ErrorBoxes WindowDriver::tick(std::string_view name) {
    auto& timer = view().widgetOf<QTimer>(vorn::scenario::timerNamed(form(), name));
    return delivered([&] {
        if (!timer.isActive()) return;
        // QTimer ignores a timer event that carries another id, so the event is made with the
        // timer's own.
        QTimerEvent timeout(timer.timerId());
        // The gate is open only during this synchronous send. It is closed again before caught()
        // runs the event loop, where a real timeout could otherwise slip through.
        timerGate_.open = true;
        QCoreApplication::sendEvent(&timer, &timeout);
        timerGate_.open = false;
    });
}

ErrorBoxes WindowDriver::chart(double xValue) {
    auto& chart = view().widgetOf<ChartView>(form().tc());
    return delivered([&] {
        // The axes are read after pending layouts have run, so they match the current size.
        const ChartAxes axes = chart.axes();
        const double last = chart.width() - 1;
        // Values outside the picture land on its edge: in a chart 400 pixels wide, column 412.6
        // rounds to 413 and is clamped to 399.
        const double column = std::clamp(std::round(axes.columnOf(xValue)), 0.0, last);
        input::click(chart, QPoint(static_cast<int>(column), axes.plot().center().y()));
    });
}

ErrorBoxes WindowDriver::save(const std::filesystem::path& file) {
    return delivered([&] { window_.files().saveTo(QFile::decodeName(file.c_str())); });
}

WindowDriver::ImportBoxes WindowDriver::importTable(const std::filesystem::path& file) {
    ImportBoxes boxes;
    boxes.errors = delivered([&] { window_.files().importMeasurementsFrom(QFile::decodeName(file.c_str())); });
    // caught() handles error boxes only, so the notice is still open here and is closed the same
    // way, with activation restored afterwards. Without a notice the summary is left unset.
    if (QPointer<QMessageBox> notice = window_.actions().openNoticeBox()) {
        boxes.summary = notice->text().toStdString();
        input::click(*notice->button(QMessageBox::Ok));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (notice) throw std::logic_error("the notice box does not close");
        settle();
        activate();
    }
    return boxes;
}

ErrorBoxes WindowDriver::exportTemplate(const std::filesystem::path& file) {
    return delivered([&] { window_.files().exportTemplateTo(QFile::decodeName(file.c_str())); });
}

ErrorBoxes WindowDriver::exportPeriods(const std::filesystem::path& file) {
    return delivered([&] { window_.files().exportPeriodsTo(QFile::decodeName(file.c_str())); });
}

// A greyed-out entry cannot be chosen: the runner says so instead of writing.
ErrorBoxes WindowDriver::exportChart(const std::filesystem::path& file) {
    if (!window_.files().exportChartAction().isEnabled())
        return {"export-chart: \"Exportar gráfico…\" is greyed out, no curve is shown"};
    return delivered([&] { window_.files().exportChartTo(QFile::decodeName(file.c_str())); });
}

ErrorBoxes WindowDriver::exportReport(const std::filesystem::path& file) {
    return delivered([&] { window_.files().exportReportTo(QFile::decodeName(file.c_str())); });
}

ErrorBoxes WindowDriver::open(const std::filesystem::path& file) {
    return delivered([&] {
        // When opening fails, the clock and the filters already in place are kept.
        if (!window_.files().openFile(QFile::decodeName(file.c_str()))) return;
        // Both calls belong inside the delivered action: the event loop runs right after it, and a
        // new timer without the filter could fire there.
        followSources();
        gateTimers();
    });
}

ErrorBoxes WindowDriver::source(std::string_view editor, std::string_view address) {
    return withOwnBoxes([&] { return vorn::scenario::sourceCommand(window_.form(), editor, address); });
}

ErrorBoxes WindowDriver::reading(std::string_view editor, std::string_view payload) {
    return withOwnBoxes([&] { return vorn::scenario::readingCommand(window_.form(), editor, payload); });
}

ErrorBoxes WindowDriver::await(std::string_view editor, double seconds) {
    // The command receives the same clock that followSources() gave to the form's sources.
    return withOwnBoxes([&] { return vorn::scenario::awaitCommand(window_.form(), *clock_, editor, seconds); });
}

bool WindowDriver::modified() {
    auto* shown = window_.statusBar()->findChild<QLabel*>(QStringLiteral("lblModificada"));
    if (!shown) throw std::logic_error("the status bar shows no modified state");
    // isHidden() tells the label's own state, while isVisible() would be false for any child of a
    // window not yet shown.
    return !shown->isHidden();
}

std::vector<std::string> WindowDriver::print(std::string_view name, std::string_view property) {
    // This name is taken before any control is looked up. The report passed is null when no
    // history was asked for.
    if (name == "history") return vorn::scenario::printHistory(historyReport_.get(), window_.form(), property);
    return vorn::scenario::printProperty(window_.form(), name, property, view());
}

}  // namespace vorn::ui
