/*
 * Builds SpreadsheetML text for tests: cell contents become rows, and the rows go below three
 * heading rows. Contents are put in unescaped, so markup in a cell reaches the reader as markup.
 */
#include "Support/Workbooks.h"

#include <sstream>

#include "Support/Strings.h"

namespace support {

std::string RowXml(std::string_view cells) {
    std::string xml = "<Row>";
    std::istringstream stream{std::string(cells)};
    // getline gives no piece after a final "|", so "a|" makes one cell, while "a||b" makes three
    // with an empty one in the middle.
    for (std::string cell; std::getline(stream, cell, '|');) {
        xml += cell.empty() ? "<Cell/>" : "<Cell><Data ss:Type='String'>" + cell + "</Data></Cell>";
    }
    return xml + "</Row>\n";
}

std::string WorkbookXml(std::string_view rows_xml) {
    return Cat(
        "<?xml version='1.0'?>\n"
        "<Workbook xmlns='urn:schemas-microsoft-com:office:spreadsheet'"
        " xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'>\n<Worksheet><Table>\n",
        Repeat(RowXml("h|h|-h|-h"), 3), rows_xml, "</Table></Worksheet>\n</Workbook>\n");
}

std::string RuleFile(const std::vector<std::string>& rows) {
    std::string xml;
    for (const std::string& row : rows) xml += RowXml(row);
    return WorkbookXml(xml);
}

}  // namespace support
