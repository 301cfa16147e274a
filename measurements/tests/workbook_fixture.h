// Workbooks made part by part (libzip), as other programs write them, for the reader's tests.
#pragma once

#include <zip.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace vorn::testing {

using Parts = std::map<std::string, std::string>;

// `stored`: the parts kept as they are, not deflated.
inline void writeZip(const std::filesystem::path& file, const Parts& parts, bool stored = false) {
    // Replaces whatever the path held before, so one test can write the same file name again and
    // again.
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) throw std::runtime_error("zip_open");
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller: libzip does not copy them and
        // reads them only in zip_close. That is why the loop binds to the map's own strings by
        // reference; a copy local to the loop would be gone by then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (source == nullptr || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add");
        // A stored part takes as many bytes packed as unpacked, a ratio of 1, so it can be made
        // large without coming near the reader's ratio limit.
        if (stored && zip_set_file_compression(zip, zip_name_locate(zip, name.c_str(), 0), ZIP_CM_STORE, 0) != 0)
            throw std::runtime_error("zip_set_file_compression");
    }
    // The archive is compressed and written here, so a failure to write the file shows up at this
    // call and not at the additions above.
    if (zip_close(zip) != 0) throw std::runtime_error("zip_close");
}

// The parts of a workbook of one sheet whose <sheetData> is `rows`, with the shared strings and the
// cell formats given (`styles` inside <styleSheet>).
inline Parts workbookParts(const std::string& rows, const std::string& sharedStrings = "", const std::string& styles = "") {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The parts are laid out to catch shortcuts in finding the first sheet. "Dados" comes first in
    // the workbook and leads through rId7 to first.xml, by an absolute target with ".." in it. The
    // relationships list rId8 first, and it leads to the usual name sheet1.xml, whose only cell is
    // "Vazão". The main sheet also prefixes its elements with x:, while sheet1.xml uses the
    // default namespace.
    Parts parts{
        {"_rels/.rels", "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\"?><x:workbook xmlns:x=\"" + main + "\" xmlns:r=\"" + rel +
                            "\"><x:sheets><x:sheet name=\"Dados\" sheetId=\"1\" r:id=\"rId7\"/><x:sheet name=\"Outra\" "
                            "sheetId=\"2\" r:id=\"rId8\"/></x:sheets></x:workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId8\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId7\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/../worksheets/first.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/worksheets/first.xml", "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"" + main + "\"><x:sheetData>" + rows +
                                        "</x:sheetData></x:worksheet>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + main + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Vazão</t></is></c></row></sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"},
        {"xl/styles.xml", "<styleSheet xmlns=\"" + main + "\">" + styles + "</styleSheet>"},
    };
    return parts;
}

}  // namespace vorn::testing
