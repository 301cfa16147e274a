// The instantaneous index VORNi and its indicators.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "numbers.h"

namespace vorn {

// The numbers the index reads: Vf, Ve, Vs, Vr, Vd as the editors show them, Qd the design
// quality, Qe, Qs, Qr the stream qualities.
struct IndexValues {
    Extended Vf, Ve, Qe, Vs, Qs, Vr, Qr, Vd, Qd;
};

struct IndexInputs : IndexValues {
    bool reuse;  // the reuse switch: the entry is mixed with the reused water
};

struct IndexResult {
    Extended CAD, CAIe, CAIs, VORNi;
};

// The step of the index that a failure stopped at.
enum class IndexStep { Checks, CAD, CAIe, CAIs, VORNi };

struct IndexFailure {
    std::string error;  // may be empty
    IndexStep step = IndexStep::Checks;
    Extended CAD = 0, CAIe = 0, CAIs = 0;  // those computed before the step
};

inline constexpr Extended kIndexFailed = -2;

// CAD, CAIe, CAIs and VORNi, or the failure with its error text. Never throws.
std::variant<IndexResult, IndexFailure> calculateIndex(const IndexInputs& in);

// Why the index failed, in a sentence with the numbers, for a failure whose error text is empty:
// "CAIe passa de 1: a vazão de entrada é maior que Vf."
std::string failureReason(const IndexInputs& in, const IndexFailure& failure, char separator);

// The lines of the instant results list for a successful calculation.
std::vector<std::string> indexLines(const IndexInputs& in, const IndexResult& r, char separator);

}  // namespace vorn
