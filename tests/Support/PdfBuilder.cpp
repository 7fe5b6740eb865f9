#include "Support/PdfBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <iomanip>

#include "Support/Strings.h"

namespace support {
namespace {

/// Calls `write` with the first number, the count and the first entry of each run of consecutive
/// object numbers.
template <class Entries, class Write>
void ForEachRun(const Entries& entries, Write write) {
    for (auto run = entries.begin(), next = run; run != entries.end(); run = next) {
        int count = 0;
        for (; next != entries.end() && next->first == run->first + count; ++next) ++count;
        write(run->first, count, run);
    }
}

void AppendBigEndian(std::string& bytes, std::size_t value, int width) {
    while (width-- > 0) bytes += static_cast<char>(value >> 8 * width);
}

}  // namespace

std::string Deflate(std::string_view bytes) {
    const auto input_size = static_cast<uLong>(bytes.size());
    uLongf size = compressBound(input_size);
    std::string deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.data()), input_size);
    return deflated.substr(0, size);
}

std::string Stream(std::string_view keys, std::string_view data) {
    return Cat("<</Length ", data.size(), keys, ">>\nstream\n", data, "\nendstream");
}

PdfBuilder::Objects OnePage(std::string_view catalog_keys, std::string_view page_keys) {
    return {{1, Cat("<</Type/Catalog/Pages 2 0 R", catalog_keys, ">>")},
            {2, "<</Type/Pages/Count 1/Kids[3 0 R]>>"},
            {3, Cat("<</Type/Page", page_keys, ">>")}};
}

PdfBuilder::PdfBuilder(std::string_view version) : m_File(Cat("%PDF-", version, "\n")) {}

PdfBuilder& PdfBuilder::Add(const Objects& objects) {
    for (const auto& [number, body] : objects) {
        SetEntry(number, {1, Offset(), 0});
        m_File += Cat(number, " 0 obj\n", body, "\nendobj\n");
    }
    return *this;
}

PdfBuilder& PdfBuilder::AddObjectStream(int number, const Objects& objects, std::string_view keys,
                                        bool is_deflated) {
    std::string pairs;
    std::string bodies;
    int count = 0;
    for (const auto& [member, body] : objects) {
        SetEntry(member, {2, static_cast<std::size_t>(number), count++});
        pairs += Cat(member, " ", bodies.size(), " ");
        bodies += body + "\n";
    }
    const std::string data = pairs + bodies;
    return Add({{number, Stream(Cat("/Type/ObjStm/N ", count, "/First ", pairs.size(),
                                    is_deflated ? "/Filter/FlateDecode" : "", keys),
                                is_deflated ? Deflate(data) : data)}});
}

PdfBuilder& PdfBuilder::SetEntry(int number, Entry entry) {
    m_Entries[number] = entry;
    m_Size = std::max(m_Size, number + 1);
    return *this;
}

PdfBuilder& PdfBuilder::Table(std::string_view keys) {
    m_LastSection = Offset();
    m_File += m_Entries.empty() ? "xref\n0 0\n" : "xref\n";
    ForEachRun(m_Entries, [&](int first, int count, auto entry) {
        m_File += Cat(first, " ", count, "\n");
        for (; count-- > 0; ++entry) {
            const auto& [type, position, generation] = entry->second;
            m_File += Cat(std::setfill('0'), std::setw(10), position, " ", std::setw(5), generation,
                          type == 0 ? " f \n" : " n \n");
        }
    });
    m_File += Cat("trailer\n<<", Trailer(keys), ">>\n");
    m_Entries.clear();
    return *this;
}

PdfBuilder& PdfBuilder::XRefStream(int number, std::string_view keys, bool lists_itself) {
    m_LastSection = Offset();
    if (lists_itself) SetEntry(number, {1, Offset(), 0});
    const bool is_wide = std::ranges::any_of(
        m_Entries, [](const auto& numbered) { return numbered.second.index > 0xFFFF; });
    const int last_width = is_wide ? 4 : 2;
    std::string index;
    std::string rows;
    ForEachRun(m_Entries, [&](int first, int count, auto entry) {
        index += Cat(first, " ", count, " ");
        for (; count-- > 0; ++entry) {
            AppendBigEndian(rows, static_cast<std::size_t>(entry->second.type), 1);
            AppendBigEndian(rows, entry->second.position, 4);
            AppendBigEndian(rows, static_cast<std::size_t>(entry->second.index), last_width);
        }
    });
    const std::string stream =
        Stream(Cat("/Type/XRef/W[1 4 ", last_width, "]/Index[", index, "]", Trailer(keys)), rows);
    m_File += Cat(number, " 0 obj\n", stream, "\nendobj\n");
    m_Entries.clear();
    return *this;
}

std::string PdfBuilder::Finish() const {
    return m_File + Cat("startxref\n", m_LastSection, "\n%%EOF\n");
}

std::string PdfBuilder::Trailer(std::string_view keys) const {
    return Cat("/Size ", m_Size, "/Root 1 0 R", keys);
}

}  // namespace support
