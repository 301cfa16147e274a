// A workbook's package (.xlsx): a ZIP archive (libzip) whose parts are XML, each read node by node
// as it is unpacked (libxml2's xmlTextReader). A workbook is outside input: each part is at most
// kMaxPartBytes unpacked and kMaxPartRatio times its packed size, whatever its entry claims, and
// no part may declare a document type (no entities to expand, nothing fetched).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kMaxPartRatio = 200;
inline constexpr std::uint64_t kRatioFreeBytes = std::uint64_t{1} << 20;  // small parts pack as they may

class XlsxPackage {
public:
    // Reads the archive's directory from the open file (its descriptor stays the caller's). An
    // archive that cannot be read is an UnreadableTable.
    explicit XlsxPackage(int fd);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool has(const std::string& part) const;

private:
    friend class XmlPart;
    struct Archive;
    std::unique_ptr<Archive> archive_;
};

// One part as XML, node by node. Malformed XML, a document type or a part past the limits is an
// UnreadableTable naming the part.
class XmlPart {
public:
    XmlPart(const XlsxPackage& package, const std::string& part);
    ~XmlPart();
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // The next node; false at the end of the part.
    bool read();
    bool isStart() const;       // an element starts (isEmpty(): and ends there too)
    bool isEnd() const;         // an element ends
    bool isEmpty() const;
    bool isText() const;        // text, white space or CDATA
    std::string_view name() const;  // the element's local name, its namespace prefix left out
    std::string_view text() const;  // a text node's value
    int depth() const;
    // An attribute of the element, by its local name in any namespace.
    std::optional<std::string> attribute(std::string_view localName) const;
    // The text inside the element that starts here, up to its end; the text of elements named
    // `skipped` (and of theirs) left out.
    std::string elementText(std::string_view skipped = {});

private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
};

}  // namespace vorn
