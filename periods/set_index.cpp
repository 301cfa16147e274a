#include "set_index.h"

#include <array>

#include "text.h"

namespace vorn {

namespace {

// Σ term(p) over the periods, added in period order.
template <typename Term>
Checked sum(std::span<const PeriodValues> periods, Term term) {
    Checked total = 0;
    for (const PeriodValues& p : periods) total = total + term(p);
    return total;
}

Checked square(Checked x) { return x * x; }

// The standard deviation of n values with the given total of which one holds it all and the
// others are 0: the largest one that values with this total can have.
Checked largestDeviation(Checked n, Checked mean, Checked total) {
    return squareRoot(((n - 1) * square(mean) + square(total - mean)) / n);
}

// A quotient whose fault gives 0 (0/0 for a single period).
Checked quotientOrZero(Checked a, Checked b) {
    try {
        return a / b;
    } catch (const ArithmeticFault&) {
        return 0;
    }
}

}  // namespace

SetIndex calculateSetIndex(std::span<const PeriodValues> periods, const SetIndexSettings& settings) {
    const Checked n = static_cast<Extended>(periods.size());
    const Checked sumVe = sum(periods, [](const PeriodValues& p) { return Checked(p.Ve); });
    const Checked sumVs = sum(periods, [](const PeriodValues& p) { return Checked(p.Vs); });

    const Checked Vem = sumVe / n;
    const Checked Qsm = sum(periods, [](const PeriodValues& p) { return Checked(p.Qs) * p.Vs; }) / sumVs;
    const Checked Vsm = sumVs / n;
    const Checked DRq = 2 * squareRoot(sum(periods, [&](const PeriodValues& p) { return square(p.Qs - Qsm); }) / n);
    const Checked DmaxS = largestDeviation(n, Vsm, sumVs);
    const Checked Ds = squareRoot(sum(periods, [&](const PeriodValues& p) { return square(p.Vs - Vsm); }) / n);
    const Checked DRv = DmaxS != 0 ? Ds / DmaxS : Checked(0);
    const Checked Rq = 1 - DRq;
    const Checked Rv = 1 - DRv;
    const Checked R = squareRoot(Rq) * squareRoot(Rv);
    const Checked CAAs = 1 - R;
    const Checked DmaxE = largestDeviation(n, Vem, sumVe);
    const Checked De = squareRoot(sum(periods, [&](const PeriodValues& p) { return square(p.Ve - Vem); }) / n);
    const Checked CAAe = quotientOrZero(De, DmaxE);
    // Each term divided by the total before it is added: Qsm summed in another order.
    const Checked Qsp = sum(periods, [&](const PeriodValues& p) { return Checked(p.Qs) * p.Vs / sumVs; });
    const Checked Qep = sum(periods, [&](const PeriodValues& p) { return Checked(p.Qe) * p.Ve / sumVe; });
    const Checked CAD = (Vsm / Vem) * (1 - Qsp / Qep);
    const Checked CAIe = log10(Vem + 1) / log10(settings.Vf + 1);
    const Checked U = log10(Vsm + 1) / log10(Vsm + settings.Vd);
    Checked CAIs = squareRoot((1 - Qsp / settings.Qd) * U);
    // The exit quality of the moment, not Qsp, switches CAIs off, after its square root.
    if (settings.Qs > settings.Qd) CAIs = 0;
    const Checked P = squareRoot(1 - CAAe) * squareRoot(1 - CAAs) * squareRoot(1 - CAIe) * squareRoot(1 - CAIs);
    const Checked VORNt = 1 - power(CAD, P);

    return {.Vem = Vem.value(),
            .Qsm = Qsm.value(),
            .Vsm = Vsm.value(),
            .DRq = DRq.value(),
            .DRv = DRv.value(),
            .Rq = Rq.value(),
            .Rv = Rv.value(),
            .R = R.value(),
            .CAAs = CAAs.value(),
            .CAAe = CAAe.value(),
            .Qsp = Qsp.value(),
            .Qep = Qep.value(),
            .CAD = CAD.value(),
            .CAIe = CAIe.value(),
            .CAIs = CAIs.value(),
            .VORNt = VORNt.value(),
            .DmaxS = DmaxS.value(),
            .Ds = Ds.value(),
            .DmaxE = DmaxE.value(),
            .De = De.value(),
            .U = U.value(),
            .P = P.value()};
}

namespace {

struct ListedResult {
    const char* label;
    Extended SetIndex::*value;
};

constexpr std::array<ListedResult, 16> kListedResults{{
    {"Vem: ", &SetIndex::Vem},   {"Qsm: ", &SetIndex::Qsm},   {"Vsm: ", &SetIndex::Vsm},
    {"DRq: ", &SetIndex::DRq},   {"DRv: ", &SetIndex::DRv},   {"Rq: ", &SetIndex::Rq},
    {"Rv: ", &SetIndex::Rv},     {"R: ", &SetIndex::R},       {"CAAs: ", &SetIndex::CAAs},
    {"CAAe: ", &SetIndex::CAAe}, {"Qsp: ", &SetIndex::Qsp},   {"Qep: ", &SetIndex::Qep},
    {"CAD: ", &SetIndex::CAD},   {"CAIe: ", &SetIndex::CAIe}, {"CAIs: ", &SetIndex::CAIs},
    {"VORNt: ", &SetIndex::VORNt},
}};

}  // namespace

std::vector<std::string> setIndexLines(const SetIndex& index, char separator) {
    std::vector<std::string> lines;
    lines.reserve(kListedResults.size() + 1);
    lines.emplace_back("Cálculo do VORN de do conjunto de períodos:");
    for (const ListedResult& r : kListedResults) lines.push_back(r.label + format3(index.*r.value, separator));
    return lines;
}

std::string periodsTitle(int periodCount, Extended VORNt, char separator) {
    return "Períodos: " + std::to_string(periodCount) + ". VORNt: " + format3(VORNt, separator) + ".";
}

}  // namespace vorn
