/*
 * Numbers the layers, colours, line types, line widths and text fonts of an exchange file, so that
 * features can refer to them by code. The constructor first collects what is hidden, then reads
 * the layers, which need that set, and then fills the other tables, remembering the code of each
 * colour and line type by its instance key. The lookups later answer from those maps and from the
 * sorted list of layer items. Widths differ: WidthCode can still enter a new one after
 * construction, so that table may grow while features are read.
 */
#include "Sxf/Tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "Platform/Ascii.h"
#include "Sxf/Entities.h"
#include "Sxf/Fields.h"

namespace sxf {
namespace {

using platform::RemovePrefix;
using step::Instance;
using step::Record;
using step::Value;

constexpr std::string_view kSxfPrefix = "$$SXF_";
constexpr std::string_view kDummyLayer = "$$SXF_dummy_layer_for_subfigure";

// The predefined entries, in the order of their codes, which start at 1.

constexpr auto kColours = std::to_array<std::string_view>(
    {"black", "red", "green", "blue", "yellow", "magenta", "cyan", "white", "deeppink", "brown",
     "orange", "lightgreen", "lightblue", "lavender", "lightgray", "darkgray"});

constexpr auto kLinetypes = std::to_array<std::string_view>({
    "continuous",
    "dashed",
    "dashed spaced",
    "long dashed dotted",
    "long dashed double-dotted",
    "long dashed triplicate-dotted",
    "dotted",
    "chain",
    "chain double dash",
    "dashed dotted",
    "double-dashed dotted",
    "dashed double-dotted",
    "double-dashed double-dotted",
    "dashed triplicate-dotted",
    "double-dashed triplicate-dotted",
});

constexpr std::array kWidths{0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

/// Files give widths with six decimals.
constexpr double kWidthTolerance = 0.5e-6;

// The nine standard widths take codes 1 to 9, so 10 stays unassigned.
constexpr std::int32_t kFirstUserWidth = 11;
// Shared by colours and line types. The sixteen standard colours end right below it, while the
// fifteen line types leave 16 unassigned.
constexpr std::int32_t kFirstUserCode = 17;

/// To the checker this code means "any", so a feature that carried it would pass every rule.
constexpr std::int32_t kReservedCode = 9999;

// One past the last key, so the table has to be ordered by code. The code is not reserved: until
// an entry is inserted under it, the next call gives the same one.
template <class Entry>
std::int32_t NextCode(const Table<Entry>& table, std::int32_t first) {
    return table.empty() ? first : table.rbegin()->first + 1;
}

template <class Entry>
std::int32_t AddUserdefined(Table<Entry>& table, const Entry& entry) {
    std::int32_t code = NextCode(table, kFirstUserCode);
    // After 9998 the next entry gets 10000, and counting goes on from there.
    if (code == kReservedCode) ++code;
    table.emplace(code, entry);
    return code;
}

/// Enters `name` in `table` under its standard code, if it is one of `names`.
std::optional<std::int32_t> AddPredefined(Table<Name_StructDF>& table,
                                          std::span<const std::string_view> names,
                                          std::string_view name) {
    // The position gives the code: "red" is at index 1 and gets code 2. A name that comes again
    // just rewrites its own entry, so several instances can share one code.
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    const auto code = static_cast<std::int32_t>(found - names.begin() + 1);
    SetText(table[code].name, name);
    return code;
}

// The maps are filled by the constructor, so a reference to an instance of another kind is not
// found. FailWrongType must not return, because the next line dereferences `found`.
std::int32_t CodeOf(const Value& reference, const InstanceMap<std::int32_t>& codes,
                    std::string_view needed) {
    const auto found = codes.find(reference.Follow().Key());
    if (found == codes.end()) reference.FailWrongType(needed);
    return found->second;
}

std::int32_t ColourComponent(const Value& fraction) {
    // Clamped before scaling, so 1.2 gives 255 and not 306. A fraction of 0.5 becomes 127.5, which
    // rounds to 128.
    return RoundToInt(std::clamp(fraction.Number(), 0.0, 1.0) * 255);
}

Instance FollowLayerItem(const Value& reference) {
    const Instance item = reference.Follow();
    if (!CanBeDrawn(item)) reference.FailWrongType("an occurrence");
    return item;
}

/// A lost layer would take its features out of the check. Its usage is what gives it away.
void CheckNoLayerIsLost(const step::ExchangeFile& file) {
    // The followed record is dropped on purpose. Follow is called for its check that the usage
    // leads to a layer assignment.
    for (const Instance& usage : file.All("PRESENTATION_LAYER_USAGE"_entity)) {
        usage.As("PRESENTATION_LAYER_USAGE"_entity)[0].Follow(
            "PRESENTATION_LAYER_ASSIGNMENT"_entity);
    }
}

}  // namespace

bool CanBeDrawn(const Instance& item) {
    return item.Is("STYLED_ITEM"_entity) || item.Is("DRAUGHTING_CALLOUT"_entity) ||
           item.Is("MAPPED_ITEM"_entity) || !item.IsKnown();
}

TableReader::TableReader(const step::ExchangeFile& file, Tables& tables) : m_Tables(tables) {
    // This has to come before ReadLayers, which asks IsHidden about each assignment.
    for (const Instance& invisibility : file.All("INVISIBILITY"_entity)) {
        for (const Value& item : invisibility.As("INVISIBILITY"_entity)[0]) {
            m_Hidden.insert(item.Follow().Key());
        }
    }
    CheckNoLayerIsLost(file);
    ReadLayers(file);
    for (const Instance& colour : file.All("COLOUR"_entity)) {
        // Equal user-defined colours in two instances get two codes, since AddUserdefined does not
        // look for duplicates.
        m_Colours.emplace(colour.Key(), AddColour(colour));
    }
    for (const Instance& font : file.All("CURVE_FONT"_entity)) {
        m_Linetypes.emplace(font.Key(), AddLinetype(font));
    }
    for (const Instance& measure : file.All("LENGTH_MEASURE_WITH_UNIT"_entity)) {
        const Value length = measure.As("MEASURE_WITH_UNIT"_entity)[0];
        // Lengths of another type are passed over here, as they need not be widths. If a style
        // does use one as its width, WidthCode enters it then, whatever its type.
        if (length.IsTyped("POSITIVE_LENGTH_MEASURE"_entity)) AddWidth(length.Number());
    }
    for (const Instance& font : file.All("EXTERNALLY_DEFINED_TEXT_FONT"_entity)) {
        const std::int32_t code = NextCode(tables.text_fonts, 1);
        SetText(tables.text_fonts[code].name,
                font.As("EXTERNALLY_DEFINED_TEXT_FONT"_entity)[0].OptionalText());
    }
}

std::int32_t TableReader::LayerOf(const Instance& item) const {
    // Finds the first entry of the item, which is its earliest layer in the file because of the
    // stable sort in ReadLayers. Without an exact match, lower_bound stops at a neighbour or at
    // the end, hence both tests.
    const auto found = std::ranges::lower_bound(m_LayerItems, item.Key(), {}, &LayerItem::item);
    return found != m_LayerItems.end() && found->item == item.Key() ? found->layer : 0;
}

std::int32_t TableReader::ColourCode(const Value& reference) const {
    return CodeOf(reference, m_Colours, "a colour");
}

std::int32_t TableReader::LinetypeCode(const Value& reference) const {
    return CodeOf(reference, m_Linetypes, "a line type");
}

std::int32_t TableReader::WidthCode(const Value& width) {
    if (!width.IsSet()) return 0;
    // The width is either given in place or through a measure, whose first attribute is the
    // length.
    const Value length = width.IsReference() ? width.Follow("MEASURE_WITH_UNIT"_entity)[0] : width;
    return AddWidth(length.Number());
}

void TableReader::ReadLayers(const step::ExchangeFile& file) {
    // Assignments of the same name share one layer: the names A, B, A get the numbers 1, 2, 1.
    std::map<std::string_view, std::int32_t> numbers;
    for (const Instance& instance : file.All("PRESENTATION_LAYER_ASSIGNMENT"_entity)) {
        const Record assignment = instance.As("PRESENTATION_LAYER_ASSIGNMENT"_entity);
        const std::string_view name = assignment[0].Text();
        if (name == kDummyLayer) {
            // The items are still checked, but not recorded, so LayerOf gives 0 for them unless
            // another layer lists them too.
            for (const Value& reference : assignment[2]) FollowLayerItem(reference);
            continue;
        }
        // Other texts are cut, but a cut name could pass a check that the whole one fails.
        if (name.size() > kMaxTextSize) assignment.Fail("the layer name is longer than 256 bytes");

        const auto [entry, is_new] = numbers.emplace(name, NextCode(m_Tables.layers, 1));
        const std::int32_t number = entry->second;
        // Creates the entry when the number is new. That is also what moves NextCode on for the
        // next name.
        Layer_StructDF& layer = m_Tables.layers[number];
        if (is_new) {
            SetText(layer.name, name);
            layer.visible_flag = 1;
        }
        // One hidden assignment hides the whole layer. A later visible one of the same name does
        // not undo this, since the flag is set to 1 just once, when the layer is new.
        if (IsHidden(assignment)) layer.visible_flag = 0;
        for (const Value& reference : assignment[2]) {
            m_LayerItems.push_back({FollowLayerItem(reference).Key(), number});
        }
    }
    // Stable, so that an item which two layers list is on the first.
    std::ranges::stable_sort(m_LayerItems, {}, &LayerItem::item);
}

// A "predefined" colour or line type that we do not know is taken as user-defined. As code 0 it
// would not be checked.

std::int32_t TableReader::AddColour(const Instance& colour) {
    std::optional<std::int32_t> code;
    Userdefined_Colour_StructDF entry{};
    if (colour.Is("COLOUR_RGB"_entity)) {
        const Record rgb = colour.As("COLOUR_RGB"_entity);
        entry = {ColourComponent(rgb[1]), ColourComponent(rgb[2]), ColourComponent(rgb[3])};
        // The prefix is required here: "$$SXF_red" becomes predefined code 2 and its components
        // are dropped, while a plain "red" stays user-defined with the components that it gives.
        if (std::string_view name = rgb[0].OptionalText(); RemovePrefix(name, kSxfPrefix)) {
            code = AddPredefined(m_Tables.predefined_colours, kColours, name);
        }
    } else if (colour.Is("DRAUGHTING_PRE_DEFINED_COLOUR"_entity)) {
        const std::string_view name = colour.As("DRAUGHTING_PRE_DEFINED_COLOUR"_entity)[0].Text();
        code = AddPredefined(m_Tables.predefined_colours, kColours, name);
    }
    // An unknown "$$SXF_" name keeps its components. An unknown predefined colour has none, so its
    // entry stays 0, 0, 0.
    return code ? *code : AddUserdefined(m_Tables.userdefined_colours, entry);
}

std::int32_t TableReader::AddLinetype(const Instance& instance) {
    const bool has_patterns = instance.Is("CURVE_STYLE_FONT"_entity);
    const Record font = instance.As(has_patterns ? "CURVE_STYLE_FONT"_entity
                                                 : "DRAUGHTING_PRE_DEFINED_CURVE_FONT"_entity);
    std::string_view name = font[0].Text();
    // The result is ignored, so unlike an RGB colour, a line type matches a standard name with or
    // without the prefix. The stored name of a user-defined one lacks the prefix as well.
    RemovePrefix(name, kSxfPrefix);
    if (const auto code = AddPredefined(m_Tables.predefined_linetypes, kLinetypes, name)) {
        return *code;
    }

    Userdefined_Linetype_StructDF entry{};
    SetText(entry.name, name);
    if (has_patterns) {
        for (const Value& reference : font[1]) {
            // Each pattern fills two of the eight pitches, a drawn length and a gap, so `segment`
            // reaches exactly 8 after four patterns. Further ones are left out, which keeps the
            // writes within the array.
            if (entry.segment == std::ssize(entry.pitch)) break;
            const Record pattern = reference.Follow("CURVE_STYLE_FONT_PATTERN"_entity);
            entry.pitch[entry.segment++] = pattern[0].Number();
            entry.pitch[entry.segment++] = pattern[1].Number();
        }
    }
    return AddUserdefined(m_Tables.userdefined_linetypes, entry);
}

std::int32_t TableReader::AddWidth(double width) {
    const auto standard = std::ranges::find_if(
        kWidths, [&](double candidate) { return std::abs(candidate - width) < kWidthTolerance; });
    // Used just when the width is new, since try_emplace keeps the number of a known one. If 0.6
    // is the first width that is not standard it gets 11, and the next such width 12. These are
    // matched exactly, without the tolerance.
    const auto next_user_code = kFirstUserWidth + static_cast<std::int32_t>(m_UserWidths.size());
    const std::int32_t code = standard != kWidths.end()
                                  ? static_cast<std::int32_t>(standard - kWidths.begin() + 1)
                                  : m_UserWidths.try_emplace(width, next_user_code).first->second;
    // Stores the width as the file gives it, not the standard value: 0.1300004 gets code 1 and is
    // entered as 0.1300004. The first width seen for a code stays.
    m_Tables.line_widths.try_emplace(code, width);
    return code;
}

}  // namespace sxf
