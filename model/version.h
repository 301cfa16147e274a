// The version of this build, as the window's caption shows it.
#pragma once

#include <string>

namespace vorn {

// "major.minor.release" of the build, or empty when the build was given none.
std::string buildVersion();

}  // namespace vorn
