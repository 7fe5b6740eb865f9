// An outline is the edition of the drafting standard that a drawing is to follow.
#pragma once

#include <cstdint>
#include <string_view>

#include "Text/Parse.h"

namespace quenfel {

inline constexpr std::u16string_view kCivil = u"土木";
inline constexpr std::u16string_view kMechanical = u"機械";
inline constexpr std::u16string_view kTelecom = u"電通";

/// The outline date from which the newer editions hold.
inline constexpr std::int32_t kNewerEditions = 201703;

inline std::int32_t ParseOutlineDate(std::u16string_view text) {
    return ParseInteger(text, "the outline date");
}

/// Whether the main rule file has the newer layout, whose keys lead with the work-kind number and
/// the drawing kind.
constexpr bool HasLongKeys(std::u16string_view outline_type, std::int32_t outline_date) {
    return outline_date >= kNewerEditions &&
           (outline_type == kCivil || outline_type == kMechanical);
}

}  // namespace quenfel
