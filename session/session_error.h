// A session file or an export that cannot be read or written fails as any file does: its message
// names the file and the problem, in Portuguese, ready for an error box.
#pragma once

#include "file_error.h"

namespace vorn {

using SessionError = FileError;

}  // namespace vorn
