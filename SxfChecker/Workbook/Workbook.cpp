#include "Workbook/Workbook.h"

#include <array>
#include <cstddef>
#include <utility>

#include "Platform/Utf8.h"
#include "Workbook/XmlReader.h"

namespace quenfel {
namespace {

constexpr std::string_view kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

/// The way to a cell's text. The Data of a comment lies one level deeper, and so off the path.
constexpr auto kPath =
    std::to_array<std::string_view>({"Workbook", "Worksheet", "Table", "Row", "Cell", "Data"});

class RowCollector final : public XmlHandler {
public:
    std::vector<Row> TakeRows() { return std::move(m_Rows); }

    void StartElement(std::string_view local_name) override {
        const bool is_on_path =
            m_Matched == m_Depth && !IsInData() && local_name == kPath[m_Matched];
        ++m_Depth;
        if (!is_on_path) return;

        if (local_name == "Row") {
            m_Rows.emplace_back();
        } else if (local_name == "Cell") {
            m_Rows.back().emplace_back();
        } else if (local_name == "Data") {
            if (CurrentCell()) return;  // only the first counts
            CurrentCell().emplace();
        }
        ++m_Matched;
    }

    void EndElement() override {
        if (m_Matched == m_Depth) --m_Matched;
        --m_Depth;
    }

    void Text(std::string_view text) override {
        if (IsInData()) *CurrentCell() += platform::FromUtf8(text);
    }

private:
    bool IsInData() const { return m_Matched == kPath.size(); }
    Cell& CurrentCell() { return m_Rows.back().back(); }

    std::vector<Row> m_Rows;
    /// How many elements are open, and how many of the outermost of them follow kPath.
    std::size_t m_Depth = 0;
    std::size_t m_Matched = 0;
};

}  // namespace

std::vector<Row> ReadWorkbook(std::u16string_view path) {
    RowCollector collector;
    ReadXml(platform::File::Open(path), kSpreadsheetNamespace, collector);
    return collector.TakeRows();
}

}  // namespace quenfel
