#include "measurement_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "measurement_error.h"
#include "text.h"
#include "value_range.h"

namespace vorn {

namespace {

// The Z of the values off the grid met lately, by kind (readings with a third decimal, say): a
// series repeats its readings, and a lookup costs more than the rest of a slot's work. The lookup
// reads nothing but the value, so the value's bits are the key. One per thread.
class ZMemo {
public:
    // The Z of the value on its kind's curve, `lookUp()` computing it where it is not remembered.
    template <class LookUp>
    int zThousandths(int kind, double value, LookUp lookUp) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Entry& e = entries_[static_cast<std::size_t>(kind - 1)][(bits * 0x9E3779B97F4A7C15u) >> (64 - kIndexBits)];
        if (e.bits != bits) e = {bits, lookUp()};
        return e.z;
    }

private:
    // 8192 values of each kind: 1.3 MB a thread that meets a value off the grid.
    static constexpr int kIndexBits = 13;
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};  // a NaN's bits: no cell's value
    struct Entry {
        std::uint64_t bits = kNone;
        int z = 0;
    };
    std::array<std::array<Entry, std::size_t{1} << kIndexBits>, kKindCount> entries_{};
};

}  // namespace

MeasurementEngine::MeasurementEngine(const MainForm& window, char decimalSeparator)
    : format_(decimalSeparator), carried_(window.form, format_) {
    const Form& form = window.form;
    const char shown = form.decimalSeparator();
    for (int kind = 1; kind <= kKindCount; ++kind) {
        CurveState& curve = curves_[static_cast<std::size_t>(kind - 1)];
        curve.PlotaGraficoY(kind, 0);
        gridZ_[static_cast<std::size_t>(kind - 1)] = GridZ(curve.current());
    }

    const StringGrid& grid = window.periods.grdPeriodos;
    last_.periods = window.periods.periodCount();
    for (int r = 1; r <= last_.periods; ++r) {
        const auto cell = [&](int c) { return parseExtendedOrRaise(grid.cell(c, r), shown); };
        recorded_.push_back({cell(2), cell(3), cell(4), cell(5)});
    }
    last_.VORNt = form.state().VORNt;
}

const RowResult& MeasurementEngine::enter(const MeasurementRow& row) {
    work_.row = row;
    startRows();
    lookUp(work_);
    carry(work_);
    index(work_);
    record(work_);
    setIndex(work_);
    carrySetIndex(work_);
    return work_.result;
}

void MeasurementEngine::lookUp(RowWork& w) const {
    // Made on a thread's first value off the grid: a thread that meets none carries none.
    thread_local std::unique_ptr<ZMemo> memo;
    const MeasurementRow& row = w.row;
    w.slotError.clear();
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const MeasuredValue& v = row.slots[i];
        w.slots[i].enabled = v.present;
        if (!v.present) continue;
        const SlotRow& s = kSlots[i];
        if (!inRange(v, s.minValue, s.maxValue)) {
            if (w.slotError.empty())
                w.slotError = rangeError(row, MeasurementColumn::slot(i), v, s.minValue, s.maxValue, format_.decimalSeparator());
            continue;
        }
        const auto kind = static_cast<int>(s.kind());
        int& z = w.slots[i].zThousandths;
        if (gridZ_[static_cast<std::size_t>(kind - 1)].find(v.value, z)) continue;
        if (!memo) memo = std::make_unique<ZMemo>();
        z = memo->zThousandths(kind, v.value, [&] {
            return zThousandths(curves_[static_cast<std::size_t>(kind - 1)].PlotaGraficoY(kind, v.value));
        });
    }
    const auto quality = [&](Stream s) {
        std::array<SlotFactor, 10> factors{};
        const std::size_t first = firstSlotOf(s);
        for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = {w.slots[first + i].enabled, w.slots[first + i].zThousandths};
        return streamQuality(factors).q;
    };
    w.result.Qe = quality(Stream::Entry);
    w.result.Qs = quality(Stream::Exit);
    w.result.Qr = quality(Stream::Reuse);
    w.exitMinima = exitQualityMinima(w.result.Qs);
}

// Turns the inputs into an index or an error text. On failure index and period keep what an
// earlier use of `w` left there, so `indexed` has to be read first.
void MeasurementEngine::index(RowWork& w) {
    auto outcome = calculateIndex(w.inputs);
    RowResult& r = w.result;
    r.indexed = std::holds_alternative<IndexResult>(outcome);
    if (r.indexed) {
        r.index = std::get<IndexResult>(outcome);
        r.error.clear();
        // The table holds each period as the grid's text, three decimals, and the set index reads
        // the numbers back from it.
        const auto shown = [](Extended v) { return shownValue(v, kPeriodCellDecimals); };
        w.period = {shown(w.inputs.Ve), shown(r.Qe), shown(w.inputs.Vs), shown(r.Qs)};
    } else {
        r.error = std::move(std::get<IndexFailure>(outcome).error);
    }
}

void MeasurementEngine::startRows() {
    if (recorded_.size() > kMaxPeriods) recorded_.erase(recorded_.begin(), recorded_.end() - kMaxPeriods);
}

void MeasurementEngine::record(RowWork& w) {
    RowResult& r = w.result;
    if (r.indexed) {
        recorded_.push_back(w.period);
        last_.periods = std::min(last_.periods + 1, kMaxPeriods);
        w.tableEnd = recorded_.size();
    }
    r.periods = last_.periods;
}

void MeasurementEngine::setIndex(RowWork& w) const {
    RowResult& r = w.result;
    if (!r.indexed) return;
    const auto periods = static_cast<std::size_t>(r.periods);
    try {
        r.VORNt = calculateSetIndex(std::span(recorded_.data() + w.tableEnd - periods, periods), w.settings).VORNt;
        r.setFault.clear();
    } catch (const HandlerError& e) {
        r.setFault = e.what();
    }
}

// Hands the set index on from row to row: a recorded row leaves its own, and any other takes over
// the last one left, as the table has not changed.
void MeasurementEngine::carrySetIndex(RowWork& w) {
    RowResult& r = w.result;
    if (r.indexed) {
        last_.VORNt = r.VORNt;
        last_.setFault = r.setFault;
    } else {
        r.VORNt = last_.VORNt;
        r.setFault = last_.setFault;
    }
}

}  // namespace vorn
