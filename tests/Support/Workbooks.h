#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A Row element from cell contents separated by "|". An empty one gives a cell without data.
std::string RowXml(std::string_view cells);

/// A workbook whose one worksheet has three heading rows, and then `rows_xml`.
std::string WorkbookXml(std::string_view rows_xml);

/// The same from rows as RowXml takes them.
std::string RuleFile(const std::vector<std::string>& rows);

}  // namespace support
