// The period record of the window: the periods table, the period-set index and the automatic
// capture, joined to the headless form.
#pragma once

#include <optional>

#include "controls.h"
#include "form.h"
#include "grid.h"
#include "set_index.h"
#include "timer.h"
#include "user_input.h"

namespace vorn {

// The texts of the grid's header row, in column order.
extern const StringGrid::Row kPeriodsHeader;
// The columns of a period row that the set index and the chart of the periods read.
enum PeriodColumn : int { kColumnVe = 2, kColumnQe = 3, kColumnVs = 4, kColumnQs = 5, kColumnVORNi = 10 };

class PeriodsPage {
public:
    // Adds its controls to the form and binds btnAdicionaIntervalo.
    explicit PeriodsPage(Form& form);
    PeriodsPage(const PeriodsPage&) = delete;
    PeriodsPage& operator=(const PeriodsPage&) = delete;

    StringGrid grdPeriodos;
    Button btnExcluir;
    ListBox lbxVORNt;
    CheckBox chkIntervalos;
    Label grpIntervalos;  // GroupBox24
    ValueEditor edtTimer;
    Button btnIniciaTimer;
    Timer tmrIntervalos;
    Timer tmrControle;  // its tag is the countdown

    int periodCount() const { return grdPeriodos.rowCount() - 1; }

    // The user's click on row `row` of the grid: a period row (1 to the count) takes the focus and
    // is selected; any other row is ignored.
    ErrorBoxes selectRow(UserInput& input, int row);

    // A tick of one of the two timers as the window's event loop delivers it, with the error boxes
    // it raised. The automatic capture first commits the edit in progress (a fault of that is a
    // box of its own), the editor keeping the focus.
    ErrorBoxes tick(Timer& timer);

    // Handlers; each may end by a HandlerError that the window shows in an error box.
    void btnAdicionaIntervaloClick();
    void btnExcluirClick();
    void fncCalculaVORNt();
    // The index with settings that an earlier computation used (a session's file keeps them)
    // instead of those of the moment.
    void fncCalculaVORNt(const SetIndexSettings& settings);
    // The settings the last computation of the index used; none while the table holds no period.
    const std::optional<SetIndexSettings>& setIndexSettings() const { return setIndexSettings_; }
    void chkIntervalosClick();
    void btnIniciaTimerClick();
    void tmrIntervalosTimer();
    void tmrControleTimer();

private:
    // Caption "Iniciar", both timers off; the title keeps its text.
    void stopCapture();
    // The set index of the table in lbxVORNt and the title; a fault leaves both as they were.
    void showSetIndex(const SetIndexSettings& settings);

    Form& form_;
    std::optional<SetIndexSettings> setIndexSettings_;
};

}  // namespace vorn
