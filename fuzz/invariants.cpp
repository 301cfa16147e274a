/*
 * Judges a window around each user action. The constructor subscribes to the title and the periods
 * grid, whose observers run in the middle of an action and collect faults that could no longer be
 * seen once it ends. A caller takes a snapshot with before(), performs the action and passes its
 * error boxes to after(), which hands over the collected faults and adds those it finds in the
 * window's final state. The outcome of the last index calculation is kept from one action to the
 * next, because an action need not complete a new one.
 */
#include "invariants.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "text.h"
#include "vorn_index.h"

namespace vorn::fuzz {

namespace {

// The title is compared with this text exactly: alone it is the cycle's first write, with a value
// or an error behind it the second.
const std::string kTitle = "Sistema de Exemplo. VORNi: ";
const std::string kConversionTail = "' is not a valid floating point value";

bool isArithmeticMessage(std::string_view message) {
    return message == kInvalidOperation || message == kDivisionByZero || message == kOverflow;
}

bool isAllowedMessage(const std::string& message) {
    if (isArithmeticMessage(message)) return true;
    // A fault of the set index: its text, then one line of why.
    if (const auto end = message.find('\n'); end != std::string::npos)
        return isArithmeticMessage(std::string_view(message).substr(0, end)) && end + 1 < message.size() &&
               message.find('\n', end + 1) == std::string::npos;
    // The extra 1 keeps the opening quote apart from the closing one that starts the tail; without
    // it the bare tail would pass as a message. An empty quoted text is allowed.
    return message.size() >= 1 + kConversionTail.size() && message.front() == '\'' &&
           message.ends_with(kConversionTail);
}

// Reads column 0 from row 1 on. A cell that is not wholly an integer becomes -1, which
// numberingFault refuses as below 1.
std::vector<int> periodNumbers(const StringGrid& grid) {
    std::vector<int> numbers;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string& cell = grid.cell(0, r);
        int n = -1;
        const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
        numbers.push_back(ec == std::errc() && end == cell.data() + cell.size() ? n : -1);
    }
    return numbers;
}

std::string listed(const std::vector<int>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(numbers[i]);
    }
    out += ']';
    return out;
}

// After an append the rows read 1 to n (a full table that took none reads so anyway); a delete
// takes out the selected row's number and renumbers nothing; any other action leaves them alone.
std::optional<std::string> numberingFault(const std::vector<int>& before, int selectedBefore,
                                          const std::vector<int>& now) {
    const auto n = static_cast<int>(now.size());
    if (n > kMaxPeriods) return "the table holds " + std::to_string(n) + " periods";
    for (int i = 0; i < n; ++i) {
        const int v = now[static_cast<std::size_t>(i)];
        // Gaps are fine, as deletes leave them: 1, 3, 7 passes, while a repeated or falling number
        // does not.
        if (v < 1 || v > kMaxPeriods || (i > 0 && v <= now[static_cast<std::size_t>(i - 1)]))
            return "the period numbers " + listed(now) + " are not increasing numbers from 1 to 10";
    }
    std::vector<int> expected = before;
    // One row more means an append, so 1, 3, 4 must turn into 1, 2, 3, 4. With a full table before
    // and after, an append cannot be told from another action, but the check above already forces
    // 1 to 10 there.
    if (now.size() == before.size() + 1 || (n == kMaxPeriods && before.size() == kMaxPeriods)) {
        expected.clear();
        for (int i = 1; i <= n; ++i) expected.push_back(i);
    } else if (now.size() + 1 == before.size() && selectedBefore >= 1 && selectedBefore <= n + 1) {
        // Rows count from 1 and the vector from 0: with row 2 of 1, 2, 3 selected, 1, 3 must
        // remain. If the selection was outside the table, expected stays as it was and the shorter
        // table is reported.
        expected.erase(expected.begin() + (selectedBefore - 1));
    }
    if (now != expected) return "the period numbers went from " + listed(before) + " to " + listed(now);
    return std::nullopt;
}

// An editor shows only characters it accepts, and reads what its text says or, when the text is no
// number, its minimum; either way a finite number.
std::optional<std::string> editorFault(const ValueEditor& e, char separator) {
    const std::string& name = e.name();
    for (char c : e.text())
        if (!e.accepts(c)) return name + " shows the refused text \"" + e.text() + "\"";
    const double value = e.value();
    // Comes before the comparison below, which an infinite value would pass if the text parsed to
    // the same infinity.
    if (!std::isfinite(value)) return name + " reads a value that is not finite";
    // The comparison is exact and does not clamp: a typed number outside the range must be read as
    // typed.
    if (value != parseDouble(e.text(), separator).value_or(e.minValue()))
        return name + " reads " + format3(value, '.') + " from \"" + e.text() + "\"";
    return std::nullopt;
}

}  // namespace

Invariants::Invariants(MainForm& window) : window_(window) {
    // The editors start without a checked state, so the first after() examines each of them. The
    // pointers belong to the window, which must outlive this object.
    for (const auto& [name, control] : window_.form.controls())
        if (const auto* e = dynamic_cast<const ValueEditor*>(control)) editors_.push_back({e, std::nullopt});
    // The callbacks hold this, which is why the class cannot be copied. Titles written before this
    // point are not seen, and the outcome stays empty until the next calculation.
    titleWatch_ = window_.form.lblTitulo1().addObserver([this] { titleWritten(); });
    periodsWatch_ = window_.periods.grdPeriodos.addObserver([this] { periodsWritten(); });
}

void Invariants::watchFault(std::string fault) {
    // A grid is written cell by cell: one fault of a kind per action.
    if (watchFaults_.empty() || watchFaults_.back() != fault) watchFaults_.push_back(std::move(fault));
}

void Invariants::periodsWritten() {
    // The cast gives null both when nothing holds the focus and when the holder is not an editor;
    // then there is no typed text to judge.
    const auto* e = dynamic_cast<const ValueEditor*>(window_.form.focus().holder());
    if (!e) return;
    const auto typed = parseDouble(e->text(), window_.form.decimalSeparator());
    if (!typed || *typed < e->minValue() || *typed > e->maxValue())
        watchFault("the periods grid was written while " + e->name() + " showed \"" + e->text() + "\"");
}

void Invariants::titleWritten() {
    Form& f = window_.form;
    const std::string& caption = f.lblTitulo1().caption();
    if (caption == kTitle) return;  // the first of the cycle's two writes
    // Read here from the editors, not through the form, so that a form reading the wrong one is caught.
    const auto editor = [&f](Flow flow) -> Extended { return f.flow(flow).editor.value(); };
    // Qe, Qs and Qr come from the form's state, so the check covers the step from these flows to
    // the index, not how they were worked out.
    const IndexInputs in{{.Vf = editor(Flow::Vf), .Ve = editor(Flow::Ve), .Qe = f.state().Qe, .Vs = editor(Flow::Vs),
                          .Qs = f.state().Qs, .Vr = editor(Flow::Vr), .Qr = f.state().Qr, .Vd = editor(Flow::Vd),
                          .Qd = editor(Flow::Qd)},
                         f.chkReuso().checked()};
    const auto result = calculateIndex(in);
    const char separator = f.decimalSeparator();
    if (const auto* failure = std::get_if<IndexFailure>(&result)) {
        // Kept for after(), which judges the button and the title's colour by it.
        lastIndexSucceeded_ = false;
        if (caption != kTitle + "Erro: " + failure->error || f.state().VORNi != kIndexFailed)
            watchFault("the index failed with \"" + failure->error + "\" but the title reads \"" + caption +
                                   "\"");
        // The status bar gives a reason exactly where the title has no text.
        if (failure->error.empty() == f.state().reason.empty())
            watchFault("the index failed with \"" + failure->error + "\" and the reason \"" + f.state().reason + "\"");
    } else {
        const Extended VORNi = std::get<IndexResult>(result).VORNi;
        lastIndexSucceeded_ = true;
        if (!f.state().reason.empty()) watchFault("the index succeeded with the reason \"" + f.state().reason + "\"");
        // The stored value is compared exactly as well, since two different values can print alike
        // in the title.
        if (caption != kTitle + format3(VORNi, separator) || f.state().VORNi != VORNi)
            watchFault("the index is " + format3(VORNi, separator) + " but the title reads \"" + caption +
                                   "\"");
    }
}

// Has to run before the action: numberingFault needs the old numbers, and the old selection to
// know which row a delete took.
void Invariants::before() {
    numbersBefore_ = periodNumbers(window_.periods.grdPeriodos);
    selectedBefore_ = window_.periods.grdPeriodos.selectedRow();
}

std::vector<std::string> Invariants::after(const ErrorBoxes& errors) {
    std::vector<std::string> faults = std::move(watchFaults_);
    // A moved-from vector has no guaranteed content, so it is emptied before the next action adds
    // to it.
    watchFaults_.clear();
    Form& f = window_.form;
    PeriodsPage& p = window_.periods;
    const char separator = f.decimalSeparator();

    if (f.state().busy) faults.push_back("the busy flag is still set");
    for (const auto& error : errors)
        if (!isAllowedMessage(error)) faults.push_back("the error box reads \"" + error + "\"");
    const Control* focused = f.focus().holder();
    if (focused && !focused->enabled()) faults.push_back("the disabled " + focused->name() + " holds the focus");

    // With no calculation completed yet this is false, so the button must be disabled. The colour
    // check further down skips that case, as there is no outcome to show.
    const bool succeeded = lastIndexSucceeded_.value_or(false);
    if (f.btnAdicionaIntervalo().enabled() != succeeded)
        faults.push_back(std::string("btnAdicionaIntervalo is ") + (succeeded ? "disabled" : "enabled") +
                         " after " + (succeeded ? "a successful" : lastIndexSucceeded_ ? "a failed" : "no") +
                         " calculation");
    if (lastIndexSucceeded_ && f.lblTitulo1().colour() != (succeeded ? kGreen : kRed))
        faults.push_back("the title's colour does not tell the index's outcome");

    if (auto fault = numberingFault(numbersBefore_, selectedBefore_, periodNumbers(p.grdPeriodos))) faults.push_back(*fault);
    if (p.btnExcluir.enabled() != (p.periodCount() >= 1))
        faults.push_back("btnExcluir's enabled state does not follow the period count");
    const auto& lines = p.lbxVORNt.lines();
    // An empty list goes with a stored VORNt of 0; otherwise the last line must show the stored
    // value.
    if (lines.empty() ? f.state().VORNt != 0 : lines.back() != "VORNt: " + format3(f.state().VORNt, separator))
        faults.push_back("lbxVORNt does not end in the stored VORNt");

    for (auto& [editor, checked] : editors_) {
        // Stands before the unchanged-editor shortcut because the focus can move away while text
        // and minimum stay the same.
        if (editor != focused && !parseDouble(editor->text(), separator))
            faults.push_back(editor->name() + " does not hold the focus but shows \"" + editor->text() + "\"");
        std::pair<std::string, double> now{editor->text(), editor->minValue()};
        if (checked == now) continue;
        // Stored before the check, so a faulty text is reported once and not again after each
        // later action.
        checked = std::move(now);
        if (auto fault = editorFault(*editor, separator)) faults.push_back(*fault);
    }
    for (const auto& row : kSlots) {
        const SlotControls& s = f.slot(row.code);
        const std::int32_t t = s.editor.tag();
        if (t < 0 || t > 1000) faults.push_back(row.editor + std::string(" holds Z = ") + std::to_string(t));
        const std::string& z = s.zLabel.caption();
        // Z is held in thousandths, so a tag of 250 must show as 0.25 in format3's form; dividing
        // by an Extended avoids the integer division that would give 0. A bare "Z:" stands for a
        // tag of 0.
        if (z == "Z:" ? t != 0 : z != "Z: " + format3(t / Extended(1000), separator))
            faults.push_back(std::string(row.zLabel) + " reads \"" + z + "\" for Z = " + std::to_string(t));
    }
    return faults;
}

}  // namespace vorn::fuzz
