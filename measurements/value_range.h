// A cell's value against the range its editor has when the value is entered.
#pragma once

#include <string>

#include "measurement_columns.h"
#include "measurement_error.h"
#include "measurement_row.h"
#include "text.h"

namespace vorn {

inline bool inRange(const MeasuredValue& v, double min, double max) { return v.value >= min && v.value <= max; }

// The error of a value outside the range, by its row and column, with the bounds as the window shows them.
inline std::string rangeError(const MeasurementRow& row, const MeasurementColumn& column, const MeasuredValue& v,
                              double min, double max, char separator) {
    return cellPlace(row.record, headerOf(column)) + quotedValue(v.text) + " fora do intervalo de " +
           shownBound(min, separator) + " a " + shownBound(max, separator) + ".";
}

}  // namespace vorn
