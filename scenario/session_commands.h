// The scenario runner's file commands: save FILE, open FILE and export-periods FILE, each as the
// window's "Arquivo" menu runs it; an error is returned as an error box's message.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "actions.h"

namespace vorn::scenario {

ErrorBoxes saveCommand(const MainForm& window, const std::filesystem::path& file);
ErrorBoxes exportPeriodsCommand(const MainForm& window, const std::filesystem::path& file);

// Opens the session into `window`, which is replaced by the opened one; on an error it stays as
// it was. A fault of the opened window's period-set index is returned with the window replaced.
ErrorBoxes openCommand(std::unique_ptr<MainForm>& window, const std::filesystem::path& file, std::string version);

}  // namespace vorn::scenario
