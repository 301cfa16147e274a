/*
 * Computes the index in four guarded steps, each using the values of the inputs or of the steps
 * before it, and stops at the first arithmetic fault. The failure carries the step and the values
 * found so far. From these and the same inputs failureReason picks its sentence, while indexLines
 * turns a success into text.
 */
#include "vorn_index.h"

#include <optional>

#include "text.h"

namespace vorn {

namespace {

// One guarded step: the formula's value, or nothing after an arithmetic fault.
template <typename Formula>
std::optional<Checked> guarded(Formula formula) {
    try {
        return formula();
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

}  // namespace

std::variant<IndexResult, IndexFailure> calculateIndex(const IndexInputs& in) {
    if (in.Ve == 0) return IndexFailure{"Vazão de entrada igual a 0."};
    // Tested before the comparison below, so that Qe = 0 with Qs = 0.5 is reported as a zero
    // quality. All three checks leave the step at Checks.
    if (in.Qe == 0) return IndexFailure{"Qualidade de entrada igual a 0."};
    if (in.Qe < in.Qs) return IndexFailure{"Qualidade de saída maior que Q de entrada."};

    const Checked Ve = in.Ve, Vs = in.Vs, Vf = in.Vf, Vd = in.Vd;
    const Checked Qe = in.Qe, Qs = in.Qs, Qr = in.Qr, Vr = in.Vr, Qd = in.Qd;
    const Checked one = 1, half = 0.5L;

    // The fraction of the exit load not explained by the entry (with reuse, the entry mixed with
    // the reused water).
    const auto CAD = guarded([&] {
        if (in.reuse) {
            // With Qe = 0.8, Ve = 10, Qr = 0.5 and Vr = 10, Qmix is 0.65; Vs = 10 and Qs = 0.52
            // then give CAD = 0.5 * 0.2 = 0.1. A Qs between Qmix and Qe passes the checks above
            // but makes CAD negative.
            const Checked Qmix = (Qe * Ve + Qr * Vr) / (Ve + Vr);
            return Vs / (Ve + Vr) * (one - Qs / Qmix);
        }
        return Vs / Ve * (one - Qs / Qe);
    });
    if (!CAD) return IndexFailure{in.reuse ? "" : "Erro no cálculo", IndexStep::CAD};

    // Ve = 9 and Vf = 99 give 1 / 2 = 0.5. Vf = 0 makes the divisor log10(1) = 0.
    const auto CAIe = guarded([&] { return log10(Ve + one) / log10(Vf + one); });
    if (!CAIe) return IndexFailure{"", IndexStep::CAIe, CAD->value()};

    const auto CAIs = guarded([&] {
        // The divisor adds no one, so Vd + Vs = 1 makes it 0. Vs = 9, Vd = 91, Qs = 0.4 and Qd =
        // 0.8 give 0.5 * 0.5 = 0.25, whose root is 0.5.
        const Checked x = log10(Vs + one) / log10(Vd + Vs) * (one - Qs / Qd);
        return power(x, half);
    });
    if (!CAIs) return IndexFailure{"", IndexStep::CAIs, CAD->value(), CAIe->value()};

    const auto VORNi = guarded([&] {
        // The exponent is the product of two square roots, so a CAIe or CAIs above 1 leaves a
        // negative number under one of them. With both at 0.5 it is 0.5, and CAD = 0.25 then gives
        // 1 - 0.5 = 0.5.
        const Checked p = power(one - *CAIe, half) * power(one - *CAIs, half);
        return one - power(*CAD, p);
    });
    if (!VORNi) return IndexFailure{"", IndexStep::VORNi, CAD->value(), CAIe->value(), CAIs->value()};

    return IndexResult{CAD->value(), CAIe->value(), CAIs->value(), VORNi->value()};
}

std::string failureReason(const IndexInputs& in, const IndexFailure& failure, char separator) {
    const auto shown = [separator](Extended v) { return format3(v, separator); };
    switch (failure.step) {
    case IndexStep::Checks:
        break;
    case IndexStep::CAD:
        return "CAD não pode ser calculado: a mistura da entrada (" + shown(in.Ve) + " l/s) com o reuso (" +
               shown(in.Vr) + " l/s) não tem qualidade.";
    case IndexStep::CAIe:
        return "CAIe não pode ser calculado: o logaritmo de Vf + 1 (Vf = " + shown(in.Vf) + ") é 0.";
    case IndexStep::CAIs:
        // Comes before the next test because a positive Qs would also exceed a Qd of 0.
        if (in.Qd == 0) return "Qd é 0: CAIs não pode ser calculado.";
        if (in.Qs > in.Qd)
            return "A qualidade de saída, " + shown(in.Qs) + ", passa de Qd, " + shown(in.Qd) +
                   ": CAIs não pode ser calculado.";
        return "CAIs não pode ser calculado: Vd + Vs (" + shown(in.Vd + in.Vs) + ") deve passar de 1.";
    case IndexStep::VORNi:
        if (failure.CAIe > 1) return "CAIe passa de 1: a vazão de entrada é maior que Vf.";
        if (failure.CAIs > 1) return "CAIs passa de 1 (" + shown(failure.CAIs) + "): Vd é pequena demais para Vs.";
        if (failure.CAD < 0)
            return "CAD é negativo (" + shown(failure.CAD) +
                   "): a qualidade de saída passa da qualidade da entrada misturada ao reuso.";
        break;
    }
    return "VORNi não pode ser calculado com estes valores.";
}

std::vector<std::string> indexLines(const IndexInputs& in, const IndexResult& r, char separator) {
    struct Line {
        const char* text;
        Extended value;
        bool reuseOnly;
    };
    const Line lines[] = {
        {"Qualidade na Entrada: ", in.Qe, false},
        {"Vazão na Entrada: ", in.Ve, false},
        {"Qualidade na Saída: ", in.Qs, false},
        {"Vazão na Saída: ", in.Vs, false},
        {"Qualidade da Água para Reuso: ", in.Qr, true},
        {"Vazão da Água para Reuso: ", in.Vr, true},
        {"CAD:  ", r.CAD, false},
        {"CAIe: ", r.CAIe, false},
        {"CAIs: ", r.CAIs, false},
        {"VORN: ", r.VORNi, false},
    };
    std::vector<std::string> out{"Cálculo do VORN:"};
    // The heading and ten lines appear with reuse, the heading and eight without.
    for (const Line& line : lines)
        if (in.reuse || !line.reuseOnly) out.push_back(line.text + format3(line.value, separator));
    return out;
}

}  // namespace vorn
