/*
 * Brings a table of measurements into the window and writes the template a user fills in for it.
 * An import makes two passes: every row first goes through a MeasurementEngine, which works on
 * copies of the form's values, and only a table without a bad row is then entered again through
 * the real controls. The decimal separator found in the file travels with the rows, since their
 * texts are typed later in the window's own convention. Both template formats take their cells
 * from templateEditor, so a workbook and a CSV leave the same cells empty.
 */
#include "measurement_commands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "csv_text.h"
#include "file_io.h"
#include "measurement_engine.h"
#include "measurement_reader.h"
#include "row_entry.h"
#include "text.h"
#include "user_input.h"
#include "xlsx_sheet.h"

namespace vorn {

namespace {

// Rows named one by one in the closing box; the rest are counted.
constexpr std::size_t kListedRows = 20;

// What became of one row in the window.
struct RowTrace {
    // The row's number in the file, which the closing box names.
    long record;
    bool recorded;
    std::string reason;  // not recorded: the title's error; recorded: the boxes its controls opened
};

// The whole table, checked against the window's own arithmetic before the window is touched; every
// bad row is reported. What the reading says of the file is added to `notes`.
std::vector<MeasurementRow> checkedRows(const MainForm& window, const std::filesystem::path& file, char& separator,
                                        std::vector<std::string>& notes) {
    // Opening reads the header too, so the separator and the encoding note are known before the
    // first row.
    MeasurementReader reader(file, kMaxImportBytes);
    separator = reader.decimalSeparator();
    notes = reader.notes();
    MeasurementEngine engine(window, separator);
    std::vector<MeasurementRow> rows;
    BadRows bad;
    long read = 0;
    // One row object serves the whole loop; next() resets it, and a good row is copied into
    // `rows`.
    for (MeasurementRow row;;) {
        try {
            if (!reader.next(row)) break;
            // Exactly kMaxImportRows rows pass: with a limit of 1000, the 1001st finds `read` at
            // 1000 and ends the import.
            if (read++ == kMaxImportRows)
                throw UnreadableTable("A tabela tem mais de " + std::to_string(kMaxImportRows) +
                                      " linhas; uma tabela tão longa se calcula com vorn --batch.");
            engine.enter(row);
            rows.push_back(row);
        } catch (const UnreadableTable&) {
            // Caught ahead of its base class MeasurementError: nothing can be read after it, so it
            // ends the loop instead of joining the list of bad rows.
            throw;
        } catch (const MeasurementError& e) {
            bad.add(e.what());
        }
    }
    // A single bad row refuses the whole table, so the caller never enters part of one.
    if (!bad.empty()) throw MeasurementError(bad.text());
    return rows;
}

// Replays a checked row through the window's controls, in the same order as
// MeasurementEngine::carry. Ve comes before Vs and Vr because it limits them, and Qd comes after
// the slots because the exit quality moves its minimum. Another order could make the window clamp
// values that the check accepted.
class RowEntry {
public:
    RowEntry(MainForm& window, char fileSeparator)
        : window_(window), input_(window.form.focus()), fileSeparator_(fileSeparator) {}

    RowTrace enter(const MeasurementRow& row) {
        boxes_.clear();
        Form& form = window_.form;
        // A click toggles the switch, so it is made only where the row asks for the other state.
        if (form.chkReuso().checked() != row.reuse()) collect(input_.click(form.chkReuso()));
        for (const Flow f : kFlowsBeforeSlots) value(form.flow(f).editor, row.flow(f));
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            SlotControls& s = form.slot(kSlots[i].code);
            const MeasuredValue& v = row.slots[i];
            // An empty slot cell switches the slot off, whereas an empty flow cell leaves the flow
            // as the row before left it.
            if (s.enabledBox.checked() != v.present) collect(input_.click(s.enabledBox));
            value(s.editor, v);
        }
        value(form.flow(kFlowAfterSlots).editor, row.flow(kFlowAfterSlots));
        // Without an index there is nothing to record. The values typed stay in the form, and the
        // title's error takes the place of any boxes collected.
        if (!form.btnAdicionaIntervalo().enabled())
            return {row.record, false, "Erro: " + form.state().error};
        {
            // The inner braces end `imported` right after the click, so the Import origin and the
            // label cover this period alone.
            const PeriodsPage::RecordingAs imported(window_.periods, PeriodOrigin::Import, row.label);
            collect(input_.click(form.btnAdicionaIntervalo()));
        }
        std::string faults;
        for (const auto& box : boxes_) faults += (faults.empty() ? "" : "; ") + box;
        return {row.record, true, faults};
    }

private:
    void value(ValueEditor& editor, const MeasuredValue& v) {
        if (!v.present) return;
        // The file's separator becomes the window's: "2.5" from a file with points is typed as
        // "2,5" where the form shows commas.
        collect(input_.type(editor, swapSeparator(v.text, fileSeparator_, window_.form.decimalSeparator())));
        collect(input_.leave(editor));
    }
    void collect(ErrorBoxes boxes) { boxes_.insert(boxes_.end(), boxes.begin(), boxes.end()); }

    MainForm& window_;
    UserInput input_;
    char fileSeparator_;
    ErrorBoxes boxes_;
};

// Counts the periods that the history takes while it lives, where the window keeps one.
class HistoryCount {
public:
    // Puts a counting handler in front of the history's own; with no handler there, `count` stays
    // empty, and the summary then says nothing of a history.
    HistoryCount(PeriodRecordedEvent& recorded, std::optional<long>& count) : recorded_(recorded), history_(recorded) {
        if (!history_) return;
        count = 0;
        // Passes on the history's answer and counts only a period it took; the comparison after
        // the increment is true, as the count starts at 0. The handler holds `this` and `count` by
        // reference, so both must outlive it.
        recorded_ = [this, &count](const RecordedPeriod& period) { return history_(period) && ++*count > 0; };
    }
    // Puts the original handler back, also when an exception leaves the import.
    ~HistoryCount() { recorded_ = history_; }
    HistoryCount(const HistoryCount&) = delete;
    HistoryCount& operator=(const HistoryCount&) = delete;

private:
    PeriodRecordedEvent& recorded_;
    PeriodRecordedEvent history_;
};

// `toHistory`: how many of the rows the history took, where the window keeps one.
std::string summaryOf(const std::filesystem::path& file, const std::vector<std::string>& readingNotes,
                      const std::vector<RowTrace>& traces, std::optional<long> toHistory) {
    const auto recorded = std::count_if(traces.begin(), traces.end(), [](const RowTrace& t) { return t.recorded; });
    std::string text = "Importação de " + quotedFileName(file) + ": " + std::to_string(recorded) + " de " +
                       std::to_string(traces.size()) + (traces.size() == 1 ? " linha registrada" : " linhas registradas") +
                       " como períodos.";
    if (toHistory) {
        // The periods table keeps the latest kMaxPeriods rows, so with 25 recorded and a limit of
        // 10 the box speaks of the last 10.
        const auto kept = std::min<long>(recorded, kMaxPeriods);
        text += " " + std::to_string(*toHistory) + " no histórico; a tabela de períodos guarda " +
                (kept == 1 ? std::string("a última") : "as últimas " + std::to_string(kept)) + ".";
    }
    for (const std::string& note : readingNotes) text += "\n" + note;
    std::vector<std::string> notes;
    for (const RowTrace& t : traces) {
        if (!t.recorded)
            notes.push_back("Linha " + std::to_string(t.record) + " não registrada: " + t.reason);
        else if (!t.reason.empty())
            notes.push_back("Linha " + std::to_string(t.record) + " registrada, com o erro: " + t.reason);
    }
    // With 23 notes, 20 are listed and the last line counts the other 3.
    for (std::size_t i = 0; i < std::min(notes.size(), kListedRows); ++i) text += "\n" + notes[i];
    if (notes.size() > kListedRows) text += "\n… e mais " + std::to_string(notes.size() - kListedRows) + ".";
    return text;
}

// The editor that holds a column's value in the template, or nullptr for an empty cell: a slot
// switched off, the reuse flow while reuse is off, the label.
const ValueEditor* templateEditor(const Form& form, const MeasurementColumn& column) {
    if (column.kind == MeasurementColumn::Kind::Slot) {
        const SlotControls& s = form.slot(kSlots[column.index].code);
        return s.enabledBox.checked() ? &s.editor : nullptr;
    }
    if (column.kind == MeasurementColumn::Kind::Flow) {
        const auto f = static_cast<Flow>(column.index);
        // The condition groups as (not Vr, or reuse on): Vr alone depends on the switch, because a
        // value in its cell would turn reuse on at import.
        return f != Flow::Vr || form.chkReuso().checked() ? &form.flow(f).editor : nullptr;
    }
    return nullptr;
}

// Builds one row with a cell for every column, an empty string where there is no editor, so that
// values stay under their headers. Values go in as numbers, free of any decimal separator.
Sheet templateSheet(const Form& form) {
    Sheet sheet{.name = "Medições", .header = {}, .rows = {{}}};
    for (const MeasurementColumn& column : templateColumns()) {
        sheet.header.emplace_back(headerOf(column));
        if (const ValueEditor* editor = templateEditor(form, column))
            sheet.rows[0].emplace_back(std::in_place_type<double>, editor->value());
        else
            sheet.rows[0].emplace_back(std::in_place_type<std::string>);
    }
    return sheet;
}

}  // namespace

// Commits the edit before the check, because the engine starts from what the form holds.
ImportReport importCommand(MainForm& window, const std::filesystem::path& file) {
    ImportReport report{window.form.commitEdit(), std::nullopt};
    std::vector<MeasurementRow> rows;
    std::vector<std::string> notes;
    char separator = '.';
    try {
        rows = checkedRows(window, file, separator, notes);
    } catch (const MeasurementError& e) {
        // A MeasurementError speaks of a cell or row, so the file's name is put before it; other
        // session errors are shown as they come.
        report.errors.push_back("A tabela " + quotedFileName(file) + " não foi importada. " + e.what());
        return report;
    } catch (const SessionError& e) {
        report.errors.push_back(e.what());
        return report;
    }
    RowEntry entry(window, separator);
    std::vector<RowTrace> traces;
    traces.reserve(rows.size());
    std::optional<long> toHistory;
    {
        // The braces restore the history's handler before the summary is written.
        const HistoryCount counting(window.periods.onPeriodRecorded, toHistory);
        for (const MeasurementRow& row : rows) traces.push_back(entry.enter(row));
    }
    report.summary = summaryOf(file, notes, traces, toHistory);
    return report;
}

// Writes the editors' own texts, so the delimiter is chosen to suit the decimal separator they
// already use.
std::string measurementTemplateCsv(const MainForm& window) {
    const Form& form = window.form;
    const char delimiter = csvDelimiterFor(form.decimalSeparator());
    std::string header(kByteOrderMark), values;
    bool first = true;
    for (const MeasurementColumn& column : templateColumns()) {
        if (!first) {
            header += delimiter;
            values += delimiter;
        }
        first = false;
        header += headerOf(column);
        if (const ValueEditor* editor = templateEditor(form, column)) values += editor->text();
    }
    return header + "\r\n" + values + "\r\n";
}

// Commits first, so that a value still being typed reaches the template; a failed write adds its
// box after the commit's.
ErrorBoxes exportTemplateCommand(MainForm& window, const std::filesystem::path& file) {
    ErrorBoxes boxes = window.form.commitEdit();
    try {
        if (namesWorkbook(file))
            writeXlsx(file, templateSheet(window.form));
        else
            writeFileAtomically(file, measurementTemplateCsv(window));
    } catch (const SessionError& e) {
        boxes.push_back(e.what());
    }
    return boxes;
}

}  // namespace vorn
