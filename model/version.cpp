/*
 * Takes the version from VORN_VERSION, which must expand to a quoted string.
 */
#include "version.h"

namespace vorn {

std::string buildVersion() {
#ifdef VORN_VERSION
    return VORN_VERSION;
#else
    return {};
#endif
}

}  // namespace vorn
