/*
 * Turns one worksheet row into a rule, whose key is put together from up to four cells. Cells are
 * read in three steps, each built on the one before: the raw cell, the trimmed text, and the text
 * without its first character. A missing cell passes through all of them as nullopt. Only a
 * missing or overlong object makes the row no rule; the other parts are optional.
 */
#include "Rules/RuleRow.h"

#include "Rules/Outline.h"
#include "Text/Parse.h"

namespace quenfel {
namespace {

constexpr std::size_t kWorkKindColumn = 1;
constexpr std::size_t kDrawingKindColumn = 2;
constexpr std::u16string_view kEveryWorkKind = u"000";

using OptionalText = std::optional<std::u16string_view>;

OptionalText Data(const Row& row, std::size_t column) {
    if (column > row.size()) return std::nullopt;
    return row[column - 1];
}

/// Emptiness is judged before trimming: a cell that holds only U+3000 has the value "".
OptionalText Value(const Row& row, std::size_t column) {
    const OptionalText text = Data(row, column);
    if (!text || text->empty()) return std::nullopt;
    return Trim(*text);
}

/// Objects and elements are written with the hyphen that precedes them in a layer name.
OptionalText KeyPart(const Row& row, std::size_t column) {
    const OptionalText value = Value(row, column);
    // A cell of blanks arrives here as "", for which substr(1) would throw.
    if (!value || value->empty()) return std::nullopt;
    return value->substr(1);
}

bool IsTooLong(std::u16string_view object, const RuleLayout& layout,
               std::u16string_view outline_type) {
    // The hyphen is already gone, so "-ABCD" counts as four characters: too long here, but allowed
    // for the electrical type.
    if (outline_type == kCivil || outline_type == kMechanical) return object.size() > 3;
    return outline_type == layout.electrical_type && object.size() > 4;
}

}  // namespace

std::optional<Rule> ParseRule(const Row& row, const RuleLayout& layout,
                              std::u16string_view outline_type, std::u16string_view work_kind) {
    const OptionalText object = KeyPart(row, layout.object);
    if (!object || IsTooLong(*object, layout, outline_type)) return std::nullopt;

    Rule rule{{}, Value(row, layout.color), Value(row, layout.line_type)};
    if (layout.has_long_keys) {
        const OptionalText own_kind = Data(row, kWorkKindColumn);
        // The comparison sees the untrimmed cell, so only an exact "000" or a missing cell gives
        // way to `work_kind`.
        rule.key.append(own_kind && own_kind != kEveryWorkKind ? Trim(*own_kind) : work_kind);
        rule.key.append(u"-");
        if (const OptionalText drawing_kind = Value(row, kDrawingKindColumn)) {
            rule.key.append(*drawing_kind).append(u"-");
        }
    }
    // With `work_kind` "010", the cells "000", "P", "-BGD" and "-TXT" give "010-P-BGD-TXT", or
    // "BGD-TXT" without long keys.
    rule.key.append(*object);
    if (const OptionalText element = KeyPart(row, layout.element)) {
        rule.key.append(u"-").append(*element);
    }
    return rule;
}

}  // namespace quenfel
