#pragma once

#include <optional>
#include <string_view>

#include "Step/ExchangeFile.h"
#include "common_lib_AP202.h"

namespace sxf {

/// Gathers the title block from the instances that it is spread over. A drawing without a CONTRACT
/// has none; other parts that are missing stay empty.
std::optional<Attribute_StructDF> ReadTitleBlock(const step::ExchangeFile& file,
                                                 std::string_view sheet_name);

}  // namespace sxf
