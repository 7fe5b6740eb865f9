#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenfel {

/// The text of a cell's Data element, if it has one.
using Cell = std::optional<std::u16string>;

/// The cells as they are written. The attribute ss:Index, with which a spreadsheet skips empty
/// cells, is ignored on purpose: rule files in use may rely on that.
using Row = std::vector<Cell>;

/// The rows of all worksheets of an Excel 2003 XML (SpreadsheetML) file, in order. Throws
/// std::runtime_error if the file cannot be read or is not well-formed.
std::vector<Row> ReadWorkbook(std::u16string_view path);

}  // namespace quenfel
