#include "xlsx_sheet.h"

#include <xlsxwriter.h>

#include <cerrno>

#include "file_io.h"

namespace vorn {

namespace {

constexpr const char* kThreeDecimals = "0.000";
constexpr const char* kWholeNumber = "0";

// What a failed close of the workbook means to the file's writer, as an errno value: the
// library's own opening of a file leaves its reason in errno, other failures are the device's.
int errnoOf(lxw_error error, int errnoAfter) {
    switch (error) {
    case LXW_NO_ERROR: return 0;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION: return errnoAfter != 0 ? errnoAfter : EIO;
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return ENOMEM;
    default: return EIO;
    }
}

// Fills the workbook at `path` and closes it, which writes the file; 0 or the errno of a failure.
int fillWorkbook(const std::filesystem::path& path, const Sheet& sheet) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (book == nullptr) return ENOMEM;
    lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.c_str());
    lxw_format* bold = workbook_add_format(book);
    lxw_format* threeDecimals = workbook_add_format(book);
    lxw_format* whole = workbook_add_format(book);
    if (worksheet == nullptr || bold == nullptr || threeDecimals == nullptr || whole == nullptr) {
        // The workbook must still be freed; closing it writes a file that is then discarded.
        workbook_close(book);
        return ENOMEM;
    }
    format_set_bold(bold);
    format_set_num_format(threeDecimals, kThreeDecimals);
    format_set_num_format(whole, kWholeNumber);

    for (std::size_t c = 0; c < sheet.header.size(); ++c)
        worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(c), sheet.header[c].c_str(), bold);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const auto column = static_cast<lxw_col_t>(c);
            const SheetCell& cell = sheet.rows[r][c];
            if (const auto* text = std::get_if<std::string>(&cell))
                worksheet_write_string(worksheet, row, column, text->c_str(), nullptr);
            else if (const auto* number = std::get_if<WholeNumber>(&cell))
                worksheet_write_number(worksheet, row, column, static_cast<double>(number->value), whole);
            else
                worksheet_write_number(worksheet, row, column, std::get<double>(cell), threeDecimals);
        }
    }
    errno = 0;
    const lxw_error error = workbook_close(book);
    return errnoOf(error, errno);
}

}  // namespace

void writeXlsx(const std::filesystem::path& file, const Sheet& sheet) {
    writeFileAtomically(file, [&](const std::filesystem::path& temporary) { return fillWorkbook(temporary, sheet); });
}

}  // namespace vorn
