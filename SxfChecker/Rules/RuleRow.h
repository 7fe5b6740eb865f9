#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Rules/Outline.h"
#include "Workbook/Workbook.h"

namespace quenfel {

/// Where a rule file has what. Columns count from 1.
struct RuleLayout {
    /// Whether columns 1 and 2 hold the work-kind number and the drawing kind.
    bool has_long_keys;
    std::size_t object, element, color, line_type;
    /// The outline type under which an object may have four characters.
    std::u16string_view electrical_type;
};

// "電気" is not the "電通" that is used everywhere else, so in the older layout "電通" has no
// limit. Rule files in use may rely on that.
inline constexpr RuleLayout kOlderLayout{false, 3, 4, 6, 7, u"電気"};
inline constexpr RuleLayout kNewerLayout{true, 4, 5, 7, 8, kTelecom};

struct Rule {
    std::u16string key;
    /// Nothing where the cell is empty, which means "any". They view the row.
    std::optional<std::u16string_view> color_name, type_name;
};

/// Nothing for a row that is no rule, such as a heading. `work_kind` is for the rules that hold
/// for every work kind.
std::optional<Rule> ParseRule(const Row& row, const RuleLayout& layout,
                              std::u16string_view outline_type, std::u16string_view work_kind);

}  // namespace quenfel
