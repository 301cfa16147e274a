/*
 * Opens a ZIP archive with libzip and streams its XML parts through libxml2's reader. XlsxPackage
 * owns the archive; XmlPart finds a part in it, and libxml2 then calls back into Reader::readBytes
 * for more bytes as read() moves from node to node. The callbacks cannot throw, so they leave
 * their reason in failure, which read() turns into an UnreadableTable. The other accessors
 * describe the node where read() last stopped. An XmlPart works on the package's zip handle, so
 * the package must outlive it.
 */
#include "xlsx_package.h"

#include <libxml/xmlreader.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>

#include "measurement_error.h"

namespace vorn {

namespace {

[[noreturn]] void unreadable(const std::string& why) {
    throw UnreadableTable("A pasta de trabalho não pode ser lida: " + why + ".");
}

std::string partName(const std::string& part) { return "a parte “" + part + "”"; }

}  // namespace

struct XlsxPackage::Archive {
    zip_t* zip = nullptr;
    // Discarding closes the archive without writing anything back.
    ~Archive() {
        if (zip != nullptr) zip_discard(zip);
    }
    // Part names match whatever their case; a negative result means there is no such part.
    zip_int64_t locate(const std::string& part) const { return zip_name_locate(zip, part.c_str(), ZIP_FL_NOCASE); }
};

XlsxPackage::XlsxPackage(int fd) : archive_(std::make_unique<Archive>()) {
    // The copy shares its file offset with the caller's descriptor, so reading the archive can
    // move the caller's position.
    const int own = ::dup(fd);  // libzip closes the descriptor it is given
    if (own < 0) unreadable("não há descritores de arquivo livres");
    int error = 0;
    archive_->zip = zip_fdopen(own, ZIP_RDONLY, &error);
    // libzip takes the descriptor over only when it succeeds; after a failure the copy is still
    // ours to close.
    if (archive_->zip == nullptr) {
        ::close(own);
        unreadable(error == ZIP_ER_NOZIP ? "não é um arquivo ZIP" : "o seu arquivo ZIP está danificado");
    }
}

XlsxPackage::~XlsxPackage() = default;

bool XlsxPackage::has(const std::string& part) const { return archive_->locate(part) >= 0; }

struct XmlPart::Reader {
    std::string part;
    zip_file_t* file = nullptr;
    std::uint64_t packed = 0, unpacked = 0;
    std::string failure;  // why the part stopped being read, for the error
    xmlTextReaderPtr xml = nullptr;

    // The XML reader goes first, because it draws its input from file.
    ~Reader() {
        if (xml != nullptr) xmlFreeTextReader(xml);
        if (file != nullptr) zip_fclose(file);
    }

    // libxml2 asks for the part's bytes; a limit passed ends the part as an error (no exception
    // may cross the library).
    static int readBytes(void* self, char* buffer, int size) {
        auto& r = *static_cast<Reader*>(self);
        const zip_int64_t n = zip_fread(r.file, buffer, static_cast<zip_uint64_t>(size));
        if (n < 0) {
            r.failure = partName(r.part) + " está danificada";
            return -1;
        }
        // Counts the bytes that really come out, so an entry that declares a smaller size gains
        // nothing by it.
        r.unpacked += static_cast<std::uint64_t>(n);
        if (r.unpacked > kMaxPartBytes) {
            r.failure = partName(r.part) + " passa de " + std::to_string(kMaxPartBytes >> 20) + " MiB descompactada";
            return -1;
        }
        // A part packed into 10,000 bytes may unpack to 2,000,000; one that stays within 1 MiB is
        // not judged by its ratio.
        if (r.unpacked > kRatioFreeBytes && r.unpacked > kMaxPartRatio * r.packed) {
            r.failure = partName(r.part) + " se descompacta a mais de " + std::to_string(kMaxPartRatio) +
                        " vezes o seu tamanho (uma bomba de ZIP?)";
            return -1;
        }
        return static_cast<int>(n);
    }
    static void onError(void* self, xmlErrorPtr error) {
        auto& r = *static_cast<Reader*>(self);
        // The first reason stands: input stopped by a limit also looks like broken XML to the
        // parser, and that error must not hide the limit.
        if (r.failure.empty())
            r.failure = partName(r.part) + " não é XML bem formado (linha " + std::to_string(error ? error->line : 0) + ")";
    }
    [[noreturn]] void fail() const {
        unreadable(failure.empty() ? partName(part) + " não é XML bem formado" : failure);
    }
};

XmlPart::XmlPart(const XlsxPackage& package, const std::string& part) : reader_(std::make_unique<Reader>()) {
    Reader& r = *reader_;
    r.part = part;
    zip_t* zip = package.archive_->zip;
    const zip_int64_t index = package.archive_->locate(part);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        unreadable("falta " + partName(part));
    // Refuses early on the declared size, before anything is unpacked; readBytes checks the real
    // one.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > kMaxPartBytes)
        unreadable(partName(part) + " passa de " + std::to_string(kMaxPartBytes >> 20) + " MiB descompactada");
    // With no packed size recorded, 0 leaves the part only the 1 MiB that is free of the ratio.
    r.packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    r.file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (r.file == nullptr) unreadable(partName(part) + " não pode ser descompactada");
    // r is handed over by address and lives on the heap for as long as this XmlPart. Its file must
    // be open by now, as libxml2 may ask for bytes at once.
    r.xml = xmlReaderForIO(Reader::readBytes, nullptr, &r, nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (r.xml == nullptr) unreadable("memória insuficiente");
    xmlTextReaderSetStructuredErrorHandler(r.xml, Reader::onError, &r);
}

XmlPart::~XmlPart() = default;

bool XmlPart::read() {
    Reader& r = *reader_;
    const int result = xmlTextReaderRead(r.xml);
    // The failure is tested besides the result, so that a part cut short is never taken for one
    // that ended.
    if (result < 0 || !r.failure.empty()) r.fail();
    if (result == 0) return false;
    // A document type stands before the root element, so the part is refused before any entity in
    // its content is reached.
    if (xmlTextReaderNodeType(r.xml) == XML_READER_TYPE_DOCUMENT_TYPE)
        unreadable(partName(r.part) + " declara um tipo de documento, que uma pasta de trabalho não tem");
    return true;
}

bool XmlPart::isStart() const { return xmlTextReaderNodeType(reader_->xml) == XML_READER_TYPE_ELEMENT; }
bool XmlPart::isEnd() const { return xmlTextReaderNodeType(reader_->xml) == XML_READER_TYPE_END_ELEMENT; }
bool XmlPart::isEmpty() const { return xmlTextReaderIsEmptyElement(reader_->xml) == 1; }

bool XmlPart::isText() const {
    const int type = xmlTextReaderNodeType(reader_->xml);
    return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA || type == XML_READER_TYPE_WHITESPACE ||
           type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

// The view points into libxml2's memory and holds only until the reader moves; keep a copy to use
// it after the next read().
std::string_view XmlPart::name() const {
    const xmlChar* name = xmlTextReaderConstLocalName(reader_->xml);
    return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

std::string_view XmlPart::text() const {
    const xmlChar* value = xmlTextReaderConstValue(reader_->xml);
    return value ? std::string_view(reinterpret_cast<const char*>(value)) : std::string_view();
}

int XmlPart::depth() const { return xmlTextReaderDepth(reader_->xml); }

std::optional<std::string> XmlPart::attribute(std::string_view localName) const {
    xmlTextReaderPtr xml = reader_->xml;
    std::optional<std::string> found;
    if (xmlTextReaderMoveToFirstAttribute(xml) != 1) return found;
    do {
        const xmlChar* name = xmlTextReaderConstLocalName(xml);
        if (name && localName == reinterpret_cast<const char*>(name)) {
            const xmlChar* value = xmlTextReaderConstValue(xml);
            found = value ? reinterpret_cast<const char*>(value) : "";
            break;
        }
    } while (xmlTextReaderMoveToNextAttribute(xml) == 1);
    // Looking at attributes moves the reader onto them. Without this step back, name() and depth()
    // would describe the attribute instead of its element.
    xmlTextReaderMoveToElement(xml);
    return found;
}

// For a string with the runs "V" and "s" and a phonetic rPh, skipping "rPh" gives "Vs". The reader
// is left on the element's end, so the caller's next read() goes on after it.
std::string XmlPart::elementText(std::string_view skipped) {
    std::string collected;
    // An element written as <t/> has no end node, and the loop would run on into what follows it.
    if (isEmpty()) return collected;
    const int start = depth();
    int skippedAt = -1;  // the depth of the skipped element being passed
    while (read()) {
        if (isEnd() && depth() == start) break;
        // An empty skipped element is passed over for the same reason: no end would come to switch
        // the skipping off.
        if (skippedAt < 0 && isStart() && !skipped.empty() && name() == skipped && !isEmpty())
            skippedAt = depth();
        else if (skippedAt >= 0 && isEnd() && depth() == skippedAt)
            skippedAt = -1;
        else if (skippedAt < 0 && isText())
            collected += text();
    }
    return collected;
}

}  // namespace vorn
