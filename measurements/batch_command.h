// The batch on the program's command line: `vorn --batch TABLE.csv --output RESULTS.csv`, run
// before anything of the window is made, so that it needs no display.
#pragma once

#include <iosfwd>
#include <optional>

namespace vorn {

// The batch's exit status, or nothing when the arguments ask for no batch. Arguments that ask for
// one wrongly end with a usage line on `messages` and status 2.
std::optional<int> batchFromCommandLine(int argc, char** argv, std::ostream& messages);

}  // namespace vorn
