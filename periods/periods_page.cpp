#include "periods_page.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "layout.h"
#include "notices.h"
#include "row_entry.h"
#include "set_index.h"
#include "text.h"

namespace vorn {

namespace {

// The start/stop button's caption is the run state.
constexpr const char* kIniciar = "Iniciar";
constexpr const char* kParar = "Parar";

}  // namespace

const StringGrid::Row kPeriodsHeader{"Período", "Vf", "Ve", "Qe", "Vs", "Qs", "Vd", "Qr", "Vr", "Qd", "VORNi"};

PeriodsPage::PeriodsPage(Form& form)
    : grdPeriodos("grdPeriodos"),
      btnExcluir("btnExcluir", "E&xcluir"),
      lbxVORNt("lbxVORNt"),
      chkIntervalos(kIntervalsSwitch.checkBox, kIntervalsSwitch.caption),
      grpIntervalos(kIntervalsSwitch.groupBox, kIntervalsSwitch.groupCaption),
      edtTimer(flowRow(Flow::TimerSeconds).editor, form.numberFormat(),
               flowRow(Flow::TimerSeconds).minValue, flowRow(Flow::TimerSeconds).maxValue,
               flowRow(Flow::TimerSeconds).increment),
      btnIniciaTimer("btnIniciaTimer", kIniciar),
      tmrIntervalos("tmrIntervalos"),
      tmrControle("tmrControle"),
      form_(form) {
    btnExcluir.setGeometry(layout::kBtnExcluir);
    lbxVORNt.setGeometry(layout::kLbxVORNt);
    grpIntervalos.setGeometry(layout::kGrpIntervalos);
    chkIntervalos.setGeometry(layout::kChkIntervalos);
    edtTimer.setGeometry(layout::kEdtTimer);
    btnIniciaTimer.setGeometry(layout::kBtnIniciaTimer);

    btnExcluir.setEnabled(false);
    edtTimer.setValue(flowRow(Flow::TimerSeconds).startValue);
    form.sayReplacements(edtTimer, subjectOf(flowRow(Flow::TimerSeconds)));
    edtTimer.setEnabled(false);
    btnIniciaTimer.setEnabled(false);

    for (Control* c : std::initializer_list<Control*>{&grdPeriodos, &btnExcluir, &lbxVORNt, &chkIntervalos,
                                                      &grpIntervalos, &edtTimer, &btnIniciaTimer, &tmrIntervalos,
                                                      &tmrControle})
        form.add(*c);

    form.btnAdicionaIntervalo().onClick = [this] { btnAdicionaIntervaloClick(); };
    btnExcluir.onClick = [this] { btnExcluirClick(); };
    chkIntervalos.onClick = [this] { chkIntervalosClick(); };
    btnIniciaTimer.onClick = [this] { btnIniciaTimerClick(); };
    tmrIntervalos.onTimer = [this] { tmrIntervalosTimer(); };
    tmrControle.onTimer = [this] { tmrControleTimer(); };
}

ErrorBoxes PeriodsPage::selectRow(UserInput& input, int row) {
    if (row < 1 || row > periodCount()) return {};
    return input.actOn(grdPeriodos, [&] { grdPeriodos.select(row); });
}

ErrorBoxes PeriodsPage::tick(Timer& timer) {
    ErrorBoxes boxes;
    if (!timer.enabled()) return boxes;
    if (&timer == &tmrIntervalos) boxes = UserInput(form_.focus()).commitEditInPlace();
    runUserStep(boxes, [&] { timer.tick(); });
    return boxes;
}

void PeriodsPage::btnAdicionaIntervaloClick() {
    // A full table drops its oldest period: every row moves up one and the last is rewritten.
    if (periodCount() == kMaxPeriods) {
        for (int r = 1; r < kMaxPeriods; ++r) grdPeriodos.setRow(r, grdPeriodos.row(r + 1));
    } else {
        grdPeriodos.setRowCount(grdPeriodos.rowCount() + 1);
    }
    // Renumbers every row, so the gaps that deletes left close again.
    for (int r = 1; r < grdPeriodos.rowCount(); ++r) grdPeriodos.setCell(0, r, std::to_string(r));
    grdPeriodos.setFixedRows(1);
    grdPeriodos.setRow(0, kPeriodsHeader);

    const char separator = form_.decimalSeparator();
    const IndexValues v = form_.indexValues();
    const std::array<Extended, kGridColumns - 1> values{v.Vf, v.Ve, v.Qe, v.Vs, v.Qs, v.Vd, v.Qr, v.Vr, v.Qd,
                                                        form_.state().VORNi};
    const int last = periodCount();
    for (std::size_t c = 0; c < values.size(); ++c)
        grdPeriodos.setCell(static_cast<int>(c) + 1, last, formatFixed(values[c], kPeriodCellDecimals, separator));
    if (onPeriodRecorded) onPeriodRecorded({grdPeriodos.row(last), origin_, label_});

    fncCalculaVORNt();
}

PeriodsPage::RecordingAs::RecordingAs(PeriodsPage& page, PeriodOrigin origin, std::string label)
    : page_(page), origin_(page.origin_), label_(std::move(page.label_)) {
    page.origin_ = origin;
    page.label_ = std::move(label);
}

PeriodsPage::RecordingAs::~RecordingAs() {
    page_.origin_ = origin_;
    page_.label_ = std::move(label_);
}

void PeriodsPage::btnExcluirClick() {
    const int selected = grdPeriodos.selectedRow();
    // The rows below move up with their number cells: a delete does not renumber.
    for (int r = selected; r < periodCount(); ++r) grdPeriodos.setRow(r, grdPeriodos.row(r + 1));
    grdPeriodos.setRowCount(grdPeriodos.rowCount() - 1);
    fncCalculaVORNt();
}

void PeriodsPage::fncCalculaVORNt() { fncCalculaVORNt(currentSetIndexSettings()); }

void PeriodsPage::fncCalculaVORNt(const SetIndexSettings& settings) {
    // A fault leaves the results of the last good computation on show: the form marks them as
    // such until a computation succeeds, and the box adds why the figure failed.
    try {
        showSetIndex(settings);
    } catch (const SetIndexFault& fault) {
        form_.markSetResults(fault.what());
        throw ArithmeticFault(std::string(fault.what()) + "\n" + fault.explanation(form_.decimalSeparator()));
    } catch (const HandlerError& error) {
        form_.markSetResults(error.what());
        throw;
    }
    form_.markSetResults({});
}

void PeriodsPage::showSetIndex(const SetIndexSettings& settings) {
    const int n = periodCount();
    btnExcluir.setEnabled(n > 0);
    const char separator = form_.decimalSeparator();
    if (n == 0) {
        // No results of a set that is gone: the list empties and the title shows the empty set,
        // as the countdown would.
        lbxVORNt.clear();
        form_.showSetIndex(0, periodsTitle(0, 0, separator));
        setIndexSettings_.reset();
        return;
    }

    std::array<PeriodValues, kMaxPeriods> periods{};
    for (int r = 1; r <= n; ++r) {
        const auto cell = [&](PeriodColumn c) { return parseExtendedOrRaise(grdPeriodos.cell(c, r), separator); };
        periods[static_cast<std::size_t>(r - 1)] = {cell(kColumnVe), cell(kColumnQe), cell(kColumnVs), cell(kColumnQs)};
    }
    // Kept even when the index faults: the same settings give the same fault when opened again.
    setIndexSettings_ = settings;
    const SetIndex index = calculateSetIndex(std::span(periods.data(), static_cast<std::size_t>(n)), settings);

    lbxVORNt.setLines(setIndexLines(index, separator));
    form_.showSetIndex(index.VORNt, periodsTitle(n, index.VORNt, separator));
}

SetIndexSettings PeriodsPage::currentSetIndexSettings() const {
    const IndexValues v = form_.indexValues();
    return {.Vf = v.Vf, .Vd = v.Vd, .Qd = v.Qd, .Qs = v.Qs};
}

void PeriodsPage::chkIntervalosClick() {
    const bool allowed = chkIntervalos.checked();
    if (!allowed) stopCapture();
    edtTimer.setEnabled(allowed);
    btnIniciaTimer.setEnabled(allowed);
}

void PeriodsPage::btnIniciaTimerClick() {
    if (btnIniciaTimer.caption() != kIniciar) {
        stopCapture();
        return;
    }
    btnIniciaTimer.setCaption(kParar);
    const Extended seconds = edtTimer.value();
    tmrIntervalos.setInterval(roundToInt32(seconds * 1000));  // milliseconds
    tmrControle.setTag(truncateToInt32(seconds));
    tmrIntervalos.setEnabled(true);
    tmrControle.setEnabled(true);
    tmrControleTimer();  // the countdown shows at once
}

void PeriodsPage::stopCapture() {
    btnIniciaTimer.setCaption(kIniciar);
    tmrIntervalos.setEnabled(false);
    tmrControle.setEnabled(false);
}

void PeriodsPage::tmrIntervalosTimer() {
    // The countdown follows the editor as it is now; the interval stays as it was at the start.
    tmrControle.setTag(truncateToInt32(edtTimer.value()));
    // Only a valid instantaneous result is recorded: the button is the gate; and nothing while a
    // followed source has gone quiet.
    if (capturePaused && capturePaused()) return;
    if (form_.btnAdicionaIntervalo().enabled()) {
        const bool sensors = captureFollowsSources && captureFollowsSources();
        const RecordingAs automatic(*this, sensors ? PeriodOrigin::Sensor : PeriodOrigin::Timer);
        btnAdicionaIntervaloClick();
    }
}

void PeriodsPage::tmrControleTimer() {
    // The countdown is the timer's 32-bit tag. It starts at 500 s at the most, so no run brings it
    // near the tag's bottom; even there the step, taken in 64 bits and narrowed, cannot overflow.
    const auto countdown = static_cast<std::int32_t>(static_cast<std::int64_t>(tmrControle.tag()) - 1);
    tmrControle.setTag(countdown);
    form_.showPeriodsTitle(periodsTitle(periodCount(), form_.state().VORNt, form_.decimalSeparator()) +
                           "Próxima coleta: " + std::to_string(countdown) + " seg.");
}

}  // namespace vorn
