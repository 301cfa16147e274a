// The period-set index VORNt: means, flow-weighted means and dispersions of the recorded
// periods, combined with the current settings into the indicators of the whole set.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "numbers.h"

namespace vorn {

// The four recorded columns of one period that the set index reads, as parsed from the cells.
struct PeriodValues {
    Extended Ve, Qe, Vs, Qs;  // entry flow (l/s), entry quality, exit flow (l/s), exit quality
};

// The values current when the index runs.
struct SetIndexSettings {
    Extended Vf, Vd, Qd;  // the settings edtVf, edtVd (l/s) and edtQd
    Extended Qs;          // the instantaneous exit quality of the state
    bool operator==(const SetIndexSettings&) const = default;
};

struct SetIndex {
    // Listed results, in list order.
    Extended Vem, Qsm, Vsm, DRq, DRv, Rq, Rv, R, CAAs, CAAe, Qsp, Qep, CAD, CAIe, CAIs, VORNt;
    // Intermediates: largest possible and actual standard deviations of the exit and entry
    // flows, the flow ratio U and the exponent P.
    Extended DmaxS, Ds, DmaxE, De, U, P;
};

// The figure of the set index whose computation faulted, in the order they are computed.
enum class SetIndexStep { Qsm, R, Qep, CAD, CAIe, U, CAIs, P, VORNt };

// A fault of the set index: the fault's own text, and which figure failed and why.
class SetIndexFault : public ArithmeticFault {
public:
    SetIndexFault(const ArithmeticFault& fault, SetIndexStep step, const SetIndex& figures, const SetIndexSettings& settings)
        : ArithmeticFault(fault.what()), step_(step), figures_(figures), settings_(settings) {}
    SetIndexStep step() const { return step_; }
    // In Portuguese, with the numbers: "A qualidade média de saída dos períodos, 0,081, passa de
    // Qd, 0,070: CAIs não pode ser calculado."
    std::string explanation(char separator) const;

private:
    SetIndexStep step_;
    SetIndex figures_;  // those computed before the step; the others 0
    SetIndexSettings settings_;
};

// The index of one or more periods. Every operation is checked: a fault raises SetIndexFault,
// except that DRv is 0 when the exit flows' largest deviation is 0 and CAAe is 0 when its
// division faults (both the case of a single period).
SetIndex calculateSetIndex(std::span<const PeriodValues> periods, const SetIndexSettings& settings);

// The 17 lines of lbxVORNt: the heading, then each listed result with three decimals.
std::vector<std::string> setIndexLines(const SetIndex& index, char separator);

// The period title lblTitulo2: "Períodos: 2. VORNt: 0.366."
std::string periodsTitle(int periodCount, Extended VORNt, char separator);

}  // namespace vorn
