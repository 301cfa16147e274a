// The menu's commands on tables of measurements, as the window gives them once the file is named:
// the edit in progress is committed first, and a file that cannot be read or written is an
// error box, with the window as it was.
//
// "Importar medições…" checks the whole table first (every value in the range its editor has when
// it is entered; every bad row is reported, the first twenty by their message) and then enters each row into the form through its controls, as a user would,
// in the fixed order of MeasurementEngine, and records it as "Adicionar Resultado aos Períodos"
// does where its index can be computed. One box then says what was recorded.
//
// "Exportar modelo de medições…" writes a table with every header and one row that holds the
// window's values: each enabled slot's and each flow's editor text, the reuse flow only while
// reuse is on (its value is what switches reuse on): CSV in the window's convention, or a workbook
// where the name ends in ".xlsx".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "main_form.h"
#include "user_action.h"

namespace vorn {

// The largest table the window imports; longer ones are for the batch. Every row goes through the
// controls and their views (a few milliseconds a row in the window), so a thousand rows take
// seconds.
inline constexpr std::uintmax_t kMaxImportBytes = 1 << 20;
inline constexpr long kMaxImportRows = 1000;

struct ImportReport {
    ErrorBoxes errors;                   // the commit's boxes, then the file's refusal
    std::optional<std::string> summary;  // the closing box, where the table was imported
};

ImportReport importCommand(MainForm& window, const std::filesystem::path& file);

// The template as CSV text.
std::string measurementTemplateCsv(const MainForm& window);
ErrorBoxes exportTemplateCommand(MainForm& window, const std::filesystem::path& file);

}  // namespace vorn
