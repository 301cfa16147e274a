/*
 * Carries a session out of a window and back into a fresh one. captureSession only reads the
 * controls, turning the window's separator into a point. buildSession goes the other way through
 * Entry, which turns the point back and enters boxes and editor texts as user actions, so that the
 * form's own handlers apply. The order of its steps matters, because entering one value can move
 * or limit another control; saved slider positions therefore go in after the values.
 */
#include "session_form.h"

#include "text.h"
#include "user_action.h"

namespace vorn {

namespace {

// Runs one of the user's actions; the first error box it ends in is kept.
class Entry {
public:
    Entry(MainForm& window, std::optional<std::string>* fault)
        : window_(window), separator_(window.form.decimalSeparator()), fault_(fault) {}

    template <typename Action>
    void run(Action&& action) {
        const auto error = runUserAction(std::forward<Action>(action));
        // A later error does not replace the first, and with no `fault` the message is dropped.
        // Either way the caller goes on with its next step.
        if (error && fault_ && !*fault_) *fault_ = error;
    }

    void setChecked(CheckBox& box, bool checked) {
        // A click switches the box over, so it is made only when the state differs; clicking a box
        // that is already right would undo it.
        if (box.checked() != checked) run([&] { box.click(); });
    }
    void type(ValueEditor& editor, const std::string& fileText) {
        run([&] { editor.type(swapSeparator(fileText, '.', separator_)); });
    }
    bool shows(const ValueEditor& editor, const std::string& fileText) const {
        return editor.text() == swapSeparator(fileText, '.', separator_);
    }

    // An editor that its box enables: a text for a disabled editor is typed while the box enables
    // it, and the box is cleared again, as a user would do it.
    void enter(CheckBox& box, ValueEditor& editor, bool checked, const std::string& fileText) {
        // An unchecked box with the text "7.5" saved, while the editor shows another value, is
        // checked, typed into and cleared again. If the editor already shows "7.5", nothing is
        // typed and the box is only cleared if it was on.
        if (checked || !shows(editor, fileText)) {
            setChecked(box, true);
            type(editor, fileText);
        }
        setChecked(box, checked);
    }

    void loadTable(const Session& s) {
        PeriodsPage& periods = window_.periods;
        StringGrid& grid = periods.grdPeriodos;
        // Counts the periods without row 0, so the session needs at least one row, which
        // parseSession ensures. One row gives 0 periods and no fixed row; eleven rows give 10
        // periods and one fixed row.
        const int count = static_cast<int>(s.periodRows.size()) - 1;
        grid.setRowCount(count + 1);
        grid.setFixedRows(count >= 1 ? 1 : 0);
        for (int r = 0; r <= count; ++r) {
            StringGrid::Row cells = s.periodRows[static_cast<std::size_t>(r)];
            // Row 0 holds titles and column 0 the period numbers, so neither is converted.
            // captureSession leaves out the same cells, which keeps the two directions matched.
            if (r > 0)
                for (std::size_t c = 1; c < cells.size(); ++c) cells[c] = swapSeparator(cells[c], '.', separator_);
            grid.setRow(r, cells);
        }
        // A grid that never held a period shows one blank row and no period results.
        if (s.periodRows.front() == kPeriodsHeader)
            run([&] { s.setIndexSettings ? periods.fncCalculaVORNt(*s.setIndexSettings) : periods.fncCalculaVORNt(); });
        // parseSession has limited this to 0 when row 0 stands alone, and otherwise to a row from
        // 1 to the number of periods.
        grid.select(s.selectedRow);
    }

private:
    MainForm& window_;
    char separator_;
    // Belongs to the caller; null when the caller wants no message.
    std::optional<std::string>* fault_;
};

}  // namespace

Session captureSession(const MainForm& window) {
    const Form& form = window.form;
    const PeriodsPage& periods = window.periods;
    const char separator = form.decimalSeparator();
    const auto fileText = [separator](const ValueEditor& e) { return swapSeparator(e.text(), separator, '.'); };

    Session s;
    // Slots are stored by their place in kSlots, and buildSession reads them back by the same
    // index.
    for (std::size_t i = 0; i < s.slots.size(); ++i) {
        const SlotControls& slot = form.slot(kSlots[i].code);
        s.slots[i] = {slot.row.code, fileText(slot.editor), slot.enabledBox.checked(), slot.sensorBox.checked()};
    }
    // kFlowEntryOrder gives only the order of the visits; the place in the array is the Flow's own
    // value. Qd, for instance, is visited last but stored at 0.
    for (const Flow f : kFlowEntryOrder) s.flows[static_cast<std::size_t>(f)] = fileText(form.flow(f).editor);
    for (std::size_t i = 0; i < kStreamFlows.size(); ++i)
        s.flowSensors[i] = form.flow(kStreamFlows[i]).sensorBox->checked();
    s.reuse = form.chkReuso().checked();
    s.intervals = periods.chkIntervalos.checked();
    s.timerSeconds = fileText(periods.edtTimer);
    const StringGrid& grid = periods.grdPeriodos;
    // Row 0 is kept too, since loadTable tells from it whether the grid ever held a period.
    for (int r = 0; r < grid.rowCount(); ++r) {
        StringGrid::Row cells = grid.row(r);
        if (r > 0)
            for (std::size_t c = 1; c < cells.size(); ++c) cells[c] = swapSeparator(cells[c], separator, '.');
        s.periodRows.push_back(std::move(cells));
    }
    s.selectedRow = grid.selectedRow();
    s.setIndexSettings = periods.setIndexSettings();
    s.installation = form.edtInstalacao().text();
    s.installationId = window.installation;
    // A captured session always has slider positions, and sessionJson relies on that when it
    // writes them.
    SliderPositions& sliders = s.sliders.emplace();
    for (std::size_t i = 0; i < sliders.slots.size(); ++i) sliders.slots[i] = form.slot(kSlots[i].code).slider.position();
    for (const Flow f : kFlowEntryOrder) sliders.flows[static_cast<std::size_t>(f)] = form.flow(f).slider.position();
    for (const std::string& editor : window.sources.names()) {
        // A source with no setting is left out, so a window without sources gives an empty map and
        // the file gets no "sources" field.
        const sources::SourceSetting& setting = window.sources.source(editor);
        if (!setting.none()) s.sources[editor] = sources::sourceAddress(setting);
    }
    return s;
}

std::unique_ptr<MainForm> buildSession(const Session& s, char decimalSeparator, std::string version,
                                       std::optional<std::string>* fault) {
    auto window = std::make_unique<MainForm>(decimalSeparator, std::move(version));
    window->installation = s.installationId;
    Form& form = window->form;
    Entry entry(*window, fault);
    entry.run([&] { form.FormShow(); });
    form.edtInstalacao().setText(s.installation);
    // Comes before the flows because switching reuse rewrites Qd, which would replace a Qd typed
    // earlier.
    entry.setChecked(form.chkReuso(), s.reuse);
    for (const Flow f : kFlowEntryOrder)
        entry.type(form.flow(f).editor, s.flows[static_cast<std::size_t>(f)]);
    for (std::size_t i = 0; i < kStreamFlows.size(); ++i) entry.setChecked(*form.flow(kStreamFlows[i]).sensorBox, s.flowSensors[i]);
    for (std::size_t i = 0; i < s.slots.size(); ++i) {
        SlotControls& slot = form.slot(kSlots[i].code);
        // The text goes in before the sensor box is set, and enter() leaves the enabling box in
        // its saved state.
        entry.enter(slot.enabledBox, slot.editor, s.slots[i].enabled, s.slots[i].value);
        entry.setChecked(slot.sensorBox, s.slots[i].sensor);
    }
    PeriodsPage& periods = window->periods;
    entry.enter(periods.chkIntervalos, periods.edtTimer, s.intervals, s.timerSeconds);
    entry.loadTable(s);
    // Last, as nothing moves them any more: entering the values moved them with their editors.
    if (s.sliders) {
        // Slots are matched by index in kSlots, as captureSession stored them. A session without
        // slider positions skips this and keeps those that entering the values produced.
        for (std::size_t i = 0; i < s.slots.size(); ++i) form.slot(kSlots[i].code).slider.restorePosition(s.sliders->slots[i]);
        for (const Flow f : kFlowEntryOrder) form.flow(f).slider.restorePosition(s.sliders->flows[static_cast<std::size_t>(f)]);
    }
    // After the values: a control that follows takes no typed value.
    for (const auto& [editor, address] : s.sources)
        if (window->sources.has(editor)) window->sources.setSource(editor, *sources::parseSource(address).setting);
    // Goes through the menu label's click, as a user would change pages, rather than setting the
    // page directly.
    entry.run([&] { form.menuLabel(Page::Diagrama).click(); });
    return window;
}

}  // namespace vorn
