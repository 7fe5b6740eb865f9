#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Quenfel/RuleInfo.h"
#include "Rules/Outline.h"
#include "Text/Format.h"

namespace quenfel {

/// All that the check of one given layer name does differently from the check of a drawing.
struct CheckVariant {
    /// A name that an expansion key accepts is not checked any further.
    bool trusts_expanded_names;
    /// NotFoundLayer has its long form for the newer "電通" outlines too.
    bool has_long_form_for_telecom;
    /// The rule message leaves the line types out where they are not compared.
    bool omits_uncompared_line_types;
};

inline constexpr CheckVariant kDrawingCheck{false, false, false};
inline constexpr CheckVariant kOneLayerCheck{true, true, true};

/// What to look a layer up under, and before which separator its user-defined part begins.
struct RuleKey {
    std::u16string text;
    std::int32_t separators;
};

/// The properties of one check.
struct CheckSettings {
    CheckVariant variant;
    CRuleInfo& rules;
    const CRuleInfo* geology_rules;
    bool is_only_layer_check;
    bool is_geology_drawing;
    std::u16string_view outline_name;
    std::u16string_view outline_type;
    std::int32_t outline_date;
    std::u16string_view drawing_kind;
    /// As the caller wrote it, which is what keys are made of, and as a number.
    std::u16string_view work_kind_text;
    std::int32_t work_kind;

    bool IsNewer(std::u16string_view type) const {
        return outline_date >= kNewerEditions && outline_type == type;
    }

    static RuleKey ShortKey(std::u16string_view name_part) {
        return {std::u16string(name_part), 2};
    }

    RuleKey LongKey(std::u16string_view name_part) const {
        return {Format(u"{0}-{1}-{2}", {work_kind_text, drawing_kind, name_part}), 4};
    }

    /// The key for the main rules.
    RuleKey MainKey(std::u16string_view name_part) const {
        return HasLongKeys(outline_type, outline_date) ? LongKey(name_part) : ShortKey(name_part);
    }
};

}  // namespace quenfel
