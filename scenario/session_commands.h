// The scenario runner's file commands: save FILE, open FILE and export-periods FILE, each as the
// window's "Arquivo" menu runs it: the edit in progress is committed first. The error boxes of the
// commit come first, then the command's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "actions.h"

namespace vorn::scenario {

ErrorBoxes saveCommand(MainForm& window, const std::filesystem::path& file);
ErrorBoxes exportPeriodsCommand(MainForm& window, const std::filesystem::path& file);

// Opens the session into `window`, which is replaced by the opened one; on an error it stays as
// it was. A fault of the opened window's period-set index is returned with the window replaced.
ErrorBoxes openCommand(std::unique_ptr<MainForm>& window, const std::filesystem::path& file, std::string version);

}  // namespace vorn::scenario
