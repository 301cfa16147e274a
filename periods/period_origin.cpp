/*
 * Maps a period's origin to its Portuguese label.
 */
#include "period_origin.h"

namespace vorn {

const char* originName(PeriodOrigin origin) {
    switch (origin) {
    case PeriodOrigin::Hand: return "à mão";
    case PeriodOrigin::Timer: return "automático";
    case PeriodOrigin::Import: return "importado";
    case PeriodOrigin::Sensor: return "sensor";
    }
    // A value that matches no case gets an empty label, not null.
    return "";
}

}  // namespace vorn
