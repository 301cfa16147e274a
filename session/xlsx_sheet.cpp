#include "xlsx_sheet.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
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
    SheetWriter writer(path, sheet.name, sheet.header, false);
    for (const auto& row : sheet.rows) writer.write(row);
    return writer.close();
}

}  // namespace

struct SheetWriter::Workbook {
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* threeDecimals = nullptr;
    lxw_format* whole = nullptr;
};

SheetWriter::SheetWriter(const std::filesystem::path& path, const std::string& name,
                         const std::vector<std::string>& header, bool constantMemory)
    : book_(new Workbook) {
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    book_->book = workbook_new_opt(path.c_str(), &options);
    if (book_->book == nullptr) {
        error_ = ENOMEM;
        return;
    }
    book_->sheet = workbook_add_worksheet(book_->book, name.c_str());
    lxw_format* bold = workbook_add_format(book_->book);
    book_->threeDecimals = workbook_add_format(book_->book);
    book_->whole = workbook_add_format(book_->book);
    if (book_->sheet == nullptr || bold == nullptr || book_->threeDecimals == nullptr || book_->whole == nullptr) {
        error_ = ENOMEM;  // the workbook is still closed, which writes a file that is then discarded
        return;
    }
    format_set_bold(bold);
    format_set_num_format(book_->threeDecimals, kThreeDecimals);
    format_set_num_format(book_->whole, kWholeNumber);
    for (std::size_t c = 0; c < header.size(); ++c)
        worksheet_write_string(book_->sheet, 0, static_cast<lxw_col_t>(c), header[c].c_str(), bold);
}

SheetWriter::~SheetWriter() {
    close();
    delete book_;
}

void SheetWriter::write(const std::vector<SheetCell>& cells) {
    if (error_ != 0) return;
    const auto row = static_cast<lxw_row_t>(++row_);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        const SheetCell& cell = cells[c];
        if (const auto* text = std::get_if<std::string>(&cell)) {
            if (!text->empty()) worksheet_write_string(book_->sheet, row, column, text->c_str(), nullptr);
        } else if (const auto* number = std::get_if<WholeNumber>(&cell)) {
            worksheet_write_number(book_->sheet, row, column, static_cast<double>(number->value), book_->whole);
        } else {
            worksheet_write_number(book_->sheet, row, column, std::get<double>(cell), book_->threeDecimals);
        }
    }
}

int SheetWriter::close() {
    if (book_->book == nullptr) return error_;
    errno = 0;
    const lxw_error error = workbook_close(book_->book);
    book_->book = nullptr;
    if (error_ == 0) error_ = errnoOf(error, errno);
    return error_;
}

bool namesWorkbook(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".xlsx";
}

void writeXlsx(const std::filesystem::path& file, const Sheet& sheet) {
    writeFileAtomically(file, [&](const std::filesystem::path& temporary) { return fillWorkbook(temporary, sheet); });
}

}  // namespace vorn
