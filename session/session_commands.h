// The file commands as a user gives them in the window's "Arquivo" menu, once the file is named:
// the edit in progress is committed first, and an error of the file is an error box. The boxes of
// the commit come first, then the command's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "main_form.h"
#include "user_action.h"

namespace vorn {

// `written`, when given, tells whether the file was written (a fault of the commit is no failure of
// the save).
ErrorBoxes saveCommand(MainForm& window, const std::filesystem::path& file, bool* written = nullptr);
// A name ending in ".xlsx" (any case) gets a spreadsheet workbook, any other the CSV.
ErrorBoxes exportPeriodsCommand(MainForm& window, const std::filesystem::path& file);

// Opens the session into a fresh window, `opened`, made with the separator of `window` and the
// given version; on an error `opened` stays empty. A fault of the opened window's period-set
// index comes last, with the window opened.
ErrorBoxes openCommand(MainForm& window, const std::filesystem::path& file, std::string version,
                       std::unique_ptr<MainForm>& opened);
// The same, the opened window taking the place of `window`, which stays as it was on an error.
ErrorBoxes openCommand(std::unique_ptr<MainForm>& window, const std::filesystem::path& file, std::string version);

}  // namespace vorn
