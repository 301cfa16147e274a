#include "xlsx_sheet.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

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
    lxw_format* bold = nullptr;
    lxw_format* threeDecimals = nullptr;
    lxw_format* whole = nullptr;
};

namespace {

// libxlsxwriter prints its errors and warnings on standard error itself; while it runs they go
// nowhere, and the program says what failed in its own words. The sink stays open for the life
// of the process, so a line another thread writes meanwhile is only dropped.
class LibraryLinesHidden {
public:
    LibraryLinesHidden() : saved_(stderr) {
        static std::FILE* const sink = std::fopen("/dev/null", "w");
        if (sink != nullptr) stderr = sink;
    }
    LibraryLinesHidden(const LibraryLinesHidden&) = delete;
    LibraryLinesHidden& operator=(const LibraryLinesHidden&) = delete;
    ~LibraryLinesHidden() { stderr = saved_; }

private:
    std::FILE* saved_;
};

}  // namespace

std::string cellTextProblem(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F)
            return "tem um caractere de controle (código " + std::to_string(byte) + "), que uma célula não guarda";
        if ((byte & 0xC0) != 0x80) ++units;  // a character starts
        if (byte >= 0xF0) ++units;           // beyond the first plane: two UTF-16 units
    }
    if (units > kCellCharacters)
        return "tem mais de " + std::to_string(kCellCharacters) + " caracteres, o máximo de uma célula";
    return {};
}

SheetWriter::SheetWriter(const std::filesystem::path& path, const std::string& name,
                         const std::vector<std::string>& header, bool constantMemory, long long rowsPerSheet)
    : book_(new Workbook), name_(name), header_(header), rowsPerSheet_(rowsPerSheet) {
    const LibraryLinesHidden hidden;
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    book_->book = workbook_new_opt(path.c_str(), &options);
    if (book_->book == nullptr) {
        error_ = ENOMEM;
        return;
    }
    book_->bold = workbook_add_format(book_->book);
    book_->threeDecimals = workbook_add_format(book_->book);
    book_->whole = workbook_add_format(book_->book);
    if (book_->bold == nullptr || book_->threeDecimals == nullptr || book_->whole == nullptr) {
        fail(ENOMEM);  // the workbook is still closed, which writes a file that is then discarded
        return;
    }
    format_set_bold(book_->bold);
    format_set_num_format(book_->threeDecimals, kThreeDecimals);
    format_set_num_format(book_->whole, kWholeNumber);
    addSheet(name_);
}

SheetWriter::~SheetWriter() {
    close();
    delete book_;
}

void SheetWriter::fail(int error) {
    if (error_ == 0) error_ = error;
}

void SheetWriter::addSheet(const std::string& name) {
    ++sheets_;
    row_ = 0;
    book_->sheet = workbook_add_worksheet(book_->book, name.c_str());
    if (book_->sheet == nullptr) return fail(ENOMEM);
    for (std::size_t c = 0; c < header_.size() && error_ == 0; ++c)
        if (worksheet_write_string(book_->sheet, 0, static_cast<lxw_col_t>(c), header_[c].c_str(), book_->bold) !=
            LXW_NO_ERROR)
            fail(EIO);
}

void SheetWriter::write(const std::vector<SheetCell>& cells) {
    if (error_ != 0) return;
    const LibraryLinesHidden hidden;
    if (row_ + 1 == rowsPerSheet_) {
        addSheet(name_ + " " + std::to_string(sheets_ + 1));
        if (error_ != 0) return;
    }
    const auto row = static_cast<lxw_row_t>(++row_);
    errno = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        const SheetCell& cell = cells[c];
        lxw_error written = LXW_NO_ERROR;
        if (const auto* text = std::get_if<std::string>(&cell)) {
            if (!text->empty()) written = worksheet_write_string(book_->sheet, row, column, text->c_str(), nullptr);
        } else if (const auto* number = std::get_if<WholeNumber>(&cell)) {
            written = worksheet_write_number(book_->sheet, row, column, static_cast<double>(number->value), book_->whole);
        } else {
            written = worksheet_write_number(book_->sheet, row, column, std::get<double>(cell), book_->threeDecimals);
        }
        if (written != LXW_NO_ERROR) return fail(errnoOf(written, errno));
    }
}

int SheetWriter::close() {
    if (book_->book == nullptr) return error_;
    const LibraryLinesHidden hidden;
    errno = 0;
    const lxw_error error = workbook_close(book_->book);
    book_->book = nullptr;
    fail(errnoOf(error, errno));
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
