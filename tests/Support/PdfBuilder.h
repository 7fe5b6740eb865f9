#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace support {

std::string Deflate(std::string_view bytes);

/// A stream object with `keys` in its dictionary. A Length among them overrides the true one.
std::string Stream(std::string_view keys, std::string_view data);

/// Writes a PDF file, section by section.
class PdfBuilder {
public:
    using Objects = std::map<int, std::string>;

    explicit PdfBuilder(std::string_view version = "1.5");

    // These add objects to the file, and their entries to the next section.
    PdfBuilder& Add(const Objects& objects);
    PdfBuilder& AddObjectStream(int number, const Objects& objects, std::string_view keys = "",
                                bool is_deflated = false);
    PdfBuilder& Free(int number) { return SetEntry(number, {0, 0, 0}); }

    /// A row of a cross-reference stream.
    struct Entry {
        int type;
        std::size_t position;
        int index;
    };
    PdfBuilder& SetEntry(int number, Entry entry);

    // These write a section whose trailer has Size, Root 1 0 R and then `keys`, which may override
    // them. The stream lists itself only if told to.
    PdfBuilder& Table(std::string_view keys = "");
    PdfBuilder& XRefStream(int number, std::string_view keys = "", bool lists_itself = true);

    /// The offset of the last section, and of whatever is added next.
    std::size_t LastSection() const { return m_LastSection; }
    std::size_t Offset() const { return m_File.size(); }

    /// The file, with a startxref for the last section.
    std::string Finish() const;

private:
    std::string Trailer(std::string_view keys) const;

    std::string m_File;
    std::map<int, Entry> m_Entries{{0, {0, 0, 65535}}};
    int m_Size = 1;
    std::size_t m_LastSection = 0;
};

/// A catalog (1), a page tree (2) and a page (3), with further keys for the first and last.
PdfBuilder::Objects OnePage(std::string_view catalog_keys = "", std::string_view page_keys = "");

}  // namespace support
