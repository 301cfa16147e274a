/*
 * Computes the index of a period set as a chain of dependent figures and turns the outcome into
 * text. The calculation runs in checked arithmetic: it stores each figure as soon as it exists and
 * moves a step marker forward before the operations that can fault. A fault is rethrown with that
 * marker, the figures so far and the settings, and the explanation picks its sentence from these.
 * The order of computation therefore matters twice, for the later figures and for what the
 * explanation can read.
 */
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
    // With n = 2 and a total of 10 the mean is 5: (1 * 25 + 25) / 2 = 25, whose root 5 is the
    // deviation of 10 and 0. For n = 1 the mean equals the total and the result is 0.
    return squareRoot(((n - 1) * square(mean) + square(total - mean)) / n);
}

// A quotient whose fault gives 0 (0/0 for a single period).
Checked quotientOrZero(Checked a, Checked b) {
    // Any arithmetic fault of the division ends here, so it never reaches the caller as a failed
    // step.
    try {
        return a / b;
    } catch (const ArithmeticFault&) {
        return 0;
    }
}

}  // namespace

SetIndex calculateSetIndex(std::span<const PeriodValues> periods, const SetIndexSettings& settings) {
    SetIndex r{};
    // The first marker also covers the sums, Vem and Vsm: a fault in any of them is reported as
    // Qsm.
    SetIndexStep step = SetIndexStep::Qsm;
    // Each figure is kept as it is computed, so that a fault can tell what led to it.
    const auto keep = [](Extended& field, Checked value) {
        // The field takes the plain number, while the returned value stays checked for the figures
        // that follow.
        field = value.value();
        return value;
    };
    try {
        const Checked n = static_cast<Extended>(periods.size());
        const Checked sumVe = sum(periods, [](const PeriodValues& p) { return Checked(p.Ve); });
        const Checked sumVs = sum(periods, [](const PeriodValues& p) { return Checked(p.Vs); });

        const Checked Vem = keep(r.Vem, sumVe / n);
        const Checked Qsm = keep(r.Qsm, sum(periods, [](const PeriodValues& p) { return Checked(p.Qs) * p.Vs; }) / sumVs);
        const Checked Vsm = keep(r.Vsm, sumVs / n);
        step = SetIndexStep::R;
        const Checked DRq =
            keep(r.DRq, 2 * squareRoot(sum(periods, [&](const PeriodValues& p) { return square(p.Qs - Qsm); }) / n));
        const Checked DmaxS = keep(r.DmaxS, largestDeviation(n, Vsm, sumVs));
        const Checked Ds =
            keep(r.Ds, squareRoot(sum(periods, [&](const PeriodValues& p) { return square(p.Vs - Vsm); }) / n));
        // Exit flows of 6 and 4 have Ds = 1 and DmaxS = 5, so DRv = 0.2 and Rv = 0.8.
        const Checked DRv = keep(r.DRv, DmaxS != 0 ? Ds / DmaxS : Checked(0));
        const Checked Rq = keep(r.Rq, 1 - DRq);
        const Checked Rv = keep(r.Rv, 1 - DRv);
        // Each root is taken on its own, so a negative Rq faults here whatever Rv is. Exit flows 9
        // and 1 with qualities 1 and 0 give Qsm = 0.9 and DRq of about 1.28, hence Rq of about
        // -0.28.
        const Checked R = keep(r.R, squareRoot(Rq) * squareRoot(Rv));
        const Checked CAAs = keep(r.CAAs, 1 - R);
        const Checked DmaxE = keep(r.DmaxE, largestDeviation(n, Vem, sumVe));
        const Checked De =
            keep(r.De, squareRoot(sum(periods, [&](const PeriodValues& p) { return square(p.Ve - Vem); }) / n));
        const Checked CAAe = keep(r.CAAe, quotientOrZero(De, DmaxE));
        // Each term divided by the total before it is added: Qsm summed in another order.
        step = SetIndexStep::Qep;
        const Checked Qsp = keep(r.Qsp, sum(periods, [&](const PeriodValues& p) { return Checked(p.Qs) * p.Vs / sumVs; }));
        const Checked Qep = keep(r.Qep, sum(periods, [&](const PeriodValues& p) { return Checked(p.Qe) * p.Ve / sumVe; }));
        step = SetIndexStep::CAD;
        // Vsm = 8, Vem = 10, Qsp = 0.1 and Qep = 0.5 give 0.8 * 0.8 = 0.64. Qsp above Qep makes
        // CAD negative without a fault here; the power in the last step is what fails on it.
        const Checked CAD = keep(r.CAD, (Vsm / Vem) * (1 - Qsp / Qep));
        step = SetIndexStep::CAIe;
        // Vem = 9 and Vf = 99 give 1 / 2 = 0.5. Vem above a positive Vf gives more than 1, which
        // goes unnoticed until the roots of P.
        const Checked CAIe = keep(r.CAIe, log10(Vem + 1) / log10(settings.Vf + 1));
        step = SetIndexStep::U;
        // A Vd below 1 makes U pass 1 while Vsm + Vd is still above 1, so CAIs can pass 1 too and
        // then faults in P.
        const Checked U = keep(r.U, log10(Vsm + 1) / log10(Vsm + settings.Vd));
        step = SetIndexStep::CAIs;
        // With a positive U, Qsp above Qd faults in this root even when the switch below would
        // have set CAIs to 0.
        Checked CAIs = squareRoot((1 - Qsp / settings.Qd) * U);
        // The exit quality of the moment, not Qsp, switches CAIs off, after its square root.
        if (settings.Qs > settings.Qd) CAIs = 0;
        keep(r.CAIs, CAIs);
        step = SetIndexStep::P;
        const Checked P = keep(r.P, squareRoot(1 - CAAe) * squareRoot(1 - CAAs) * squareRoot(1 - CAIe) * squareRoot(1 - CAIs));
        step = SetIndexStep::VORNt;
        // CAD = 0.64 and P = 0.5 give 1 - 0.8 = 0.2.
        keep(r.VORNt, 1 - power(CAD, P));
    } catch (const ArithmeticFault& fault) {
        throw SetIndexFault(fault, step, r, settings);
    }
    return r;
}

std::string SetIndexFault::explanation(char separator) const {
    const auto shown = [separator](Extended v) { return format3(v, separator); };
    const SetIndex& f = figures_;
    switch (step_) {
    case SetIndexStep::Qsm:
        return "A soma das vazões de saída dos períodos não dá uma média: Qsm não pode ser calculado.";
    case SetIndexStep::R:
        // Rq is still 0 if the fault came before it was stored, so such a fault gets the general
        // sentence at the end.
        if (f.Rq < 0)
            return "A dispersão das qualidades de saída dos períodos, DRq = " + shown(f.DRq) +
                   ", passa de 1: R não pode ser calculado.";
        break;
    case SetIndexStep::Qep:
        return "A soma das vazões de entrada dos períodos não dá uma média: Qep não pode ser calculado.";
    case SetIndexStep::CAD:
        return "A qualidade média de entrada dos períodos é " + shown(f.Qep) + ": CAD não pode ser calculado.";
    case SetIndexStep::CAIe:
        return "O logaritmo de Vf + 1 (Vf = " + shown(settings_.Vf) + ") é 0: CAIe não pode ser calculado.";
    case SetIndexStep::U:
        return "Vsm + Vd, " + shown(f.Vsm + settings_.Vd) + ", não dá um logaritmo: U não pode ser calculado.";
    case SetIndexStep::CAIs:
        // Tested first, because any positive Qsp also passes a Qd of 0 and would get the wrong
        // sentence.
        if (settings_.Qd == 0) return "Qd é 0: CAIs não pode ser calculado.";
        if (f.Qsp > settings_.Qd)
            return "A qualidade média de saída dos períodos, " + shown(f.Qsp) + ", passa de Qd, " + shown(settings_.Qd) +
                   ": CAIs não pode ser calculado.";
        break;
    case SetIndexStep::P:
        // When both CAIe and CAIs pass 1, only CAIe is named.
        if (f.CAIe > 1)
            return "A vazão média de entrada dos períodos, " + shown(f.Vem) + ", passa de Vf, " + shown(settings_.Vf) +
                   ": CAIe passa de 1 e P não pode ser calculado.";
        if (f.CAIs > 1) return "CAIs, " + shown(f.CAIs) + ", passa de 1: P não pode ser calculado.";
        break;
    case SetIndexStep::VORNt:
        if (f.CAD < 0)
            return "A qualidade média de saída dos períodos, " + shown(f.Qsp) + ", passa da de entrada, " +
                   shown(f.Qep) + ": CAD é negativo e VORNt não pode ser calculado.";
        break;
    }
    // Reached from the steps whose known causes do not hold for these figures.
    return "O cálculo do conjunto de períodos parou em um valor fora do alcance dos números.";
}

namespace {

struct ListedResult {
    const char* label;
    Extended SetIndex::*value;
};

// The order here is the order of the lines in the list. The array size must match the entries: a
// missing one would leave a null label for setIndexLines to use.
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

// The text ends in a full stop without a space, and the countdown is appended directly to it.
std::string periodsTitle(int periodCount, Extended VORNt, char separator) {
    return "Períodos: " + std::to_string(periodCount) + ". VORNt: " + format3(VORNt, separator) + ".";
}

}  // namespace vorn
