/*
 * Turns the items of sheets, figures and fill boundaries into features, each a name and the bytes
 * of a record. ListItem must have seen all items before AddItem sees the first, since it collects
 * the callouts and the members that they replace. AddItem then picks a method by the entity of the
 * item; that method follows the references to style and geometry, has TableReader translate
 * layers, colours, linetypes and widths into codes, and ends in Add. Each Add and each longer walk
 * through curves is paid from one allowance for the whole drawing. Known entities in the wrong
 * place are errors, while unknown ones are delivered by name with an empty record.
 */
#include "Sxf/FeatureReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Platform/Ascii.h"
#include "Sxf/Entities.h"
#include "Sxf/Fields.h"

namespace sxf {
namespace {

using platform::RemovePrefix;
using step::EntityId;
using step::Instance;
using step::Record;
using step::Value;

// By listing the same items over and over, a small file can describe more features than the host
// has memory for. So each feature is charged its texts, which the checker copies, and a fixed
// amount. A feature that is written out, and not just listed again, earns more than it costs.
constexpr std::size_t kFeatureCharge = 64;
// A file of 1,000 bytes may spend 32,000, which is fewer than 500 features, as each costs 64 and
// its texts. The cap below is reached at 8 MiB.
constexpr std::uint64_t kAllowancePerFileByte = 32;
constexpr std::uint64_t kMaxAllowance = 256 << 20;

/// A trimmed curve can be trimmed again, and a composite curve can be a segment of another. A
/// longer chain than this is taken to be circular.
constexpr int kMaxCurveDepth = 16;

/// An assignment holds at most one style of each kind.
constexpr std::size_t kMaxStyles = 8;

// Add compares names with this one to charge the full size of a title block.
constexpr std::string_view kTitleBlock = "ATTRIBUTE";

struct FeatureKind {
    EntityId entity;
    std::string_view name;
};

// The trimmed name is used when at least one TRIMMED_CURVE lies between the reference and the
// curve: a bare CIRCLE stays "CIRCLE", a trimmed one becomes "ARC".
struct CurveKind {
    EntityId entity;
    std::string_view name;
    std::string_view trimmed_name;
};

// Subtypes are found through their supertype, so B_SPLINE_CURVE also stands for BEZIER_CURVE and
// the other splines. No entry is a supertype of another, so their order does not matter.
constexpr auto kCurveKinds = std::to_array<CurveKind>({
    {"LINE"_entity, "LINE", "LINE"},
    {"POLYLINE"_entity, "POLYLINE", "POLYLINE"},
    {"CIRCLE"_entity, "CIRCLE", "ARC"},
    {"ELLIPSE"_entity, "ELLIPSE", "ELLIPSE_ARC"},
    {"B_SPLINE_CURVE"_entity, "SPLINE", "SPLINE"},
    {"CLOTHOID"_entity, "CLOTHOID", "CLOTHOID"},
});

constexpr auto kFillKinds = std::to_array<FeatureKind>({
    {"EXTERNALLY_DEFINED_HATCH_STYLE"_entity, "EXTERNALLY_DEFINED_HATCH"},
    {"FILL_AREA_STYLE_COLOUR"_entity, "FILL_AREA_STYLE_COLOUR"},
    {"FILL_AREA_STYLE_HATCHING"_entity, "FILL_AREA_STYLE_HATCHING"},
    {"FILL_AREA_STYLE_TILES"_entity, "FILL_AREA_STYLE_TILES"},
});

// An empty name marks a callout that is recognized but yields no feature. A callout that is
// missing here is delivered under its entity's name instead, and its members remain features of
// their own.
constexpr auto kCalloutKinds = std::to_array<FeatureKind>({
    {"LINEAR_DIMENSION"_entity, "LINEAR_DIMENSION"},
    {"CURVE_DIMENSION"_entity, "CURVE_DIMENSION"},
    {"ANGULAR_DIMENSION"_entity, "ANGULAR_DIMENSION"},
    {"RADIUS_DIMENSION"_entity, "RADIUS_DIMENSION"},
    {"DIAMETER_DIMENSION"_entity, "DIAMETER_DIMENSION"},
    {"STRUCTURED_DIMENSION_CALLOUT"_entity, ""},  // only repeats a dimension's text
    {"LEADER_DIRECTED_CALLOUT"_entity, "LABEL"},
});

/// The prefixes of composite figures' names, in the order of their flags, which start at 1.
constexpr auto kFigurePrefixes =
    std::to_array<std::string_view>({"$$SXF_FM_", "$$SXF_FG_", "$$SXF_G_", "$$SXF_P_"});

/// The first of `kinds` that `instance` is, or null.
template <class Kind, std::size_t N>
const Kind* KindOf(const Instance& instance, const std::array<Kind, N>& kinds) {
    for (const Kind& kind : kinds) {
        if (instance.Is(kind.entity)) return &kind;
    }
    return nullptr;
}

// Only the first style assignment of an occurrence counts.
Value Styles(const Record& occurrence) {
    return occurrence[1][0].Follow("PRESENTATION_STYLE_ASSIGNMENT"_entity)[0];
}

// Finds the first style of the wanted kind, wherever it stands in the assignment. The loop does
// not ask for the length of the list, so it relies on an index past the end giving a value that is
// no reference.
Record StyleOf(const Record& occurrence, EntityId kind) {
    const Value styles = Styles(occurrence);
    for (std::size_t i = 0; i < kMaxStyles; ++i) {
        if (!styles[i].IsReference()) continue;
        if (const Instance style = styles[i].Follow(); style.Is(kind)) return style.As(kind);
    }
    return styles[0].Follow(kind);  // fails, and says what stands there instead
}

struct Point {
    double x, y;
};

/// The two numbers of a point or direction.
Point Coordinates(const Record& record) {
    // Attribute 0 is the name, for CARTESIAN_POINT and DIRECTION alike.
    const Value numbers = record[1];
    return {numbers[0].Number(), numbers[1].Number()};
}

/// Where a trim lies on a line. A trim gives a point, a parameter, or both.
Point TrimPoint(const Value& trim, const Record& line) {
    // A point is preferred wherever it stands, because it needs no calculation. Without one,
    // trim[0] has to be the parameter.
    for (const Value& choice : {trim[0], trim[1]}) {
        if (choice.IsReference()) return Coordinates(choice.Follow("CARTESIAN_POINT"_entity));
    }
    const Point origin = Coordinates(line[1].Follow("CARTESIAN_POINT"_entity));
    const Record vector = line[2].Follow("VECTOR"_entity);
    const Point direction = Coordinates(vector[1].Follow("DIRECTION"_entity));
    // A direction has no length: the vector's magnitude is all of it.
    const double length = std::hypot(direction.x, direction.y);
    // Without a direction there is nowhere to go, and the division below would be by zero.
    if (length == 0) return origin;
    // With origin (10, 0), direction (3, 4), magnitude 2 and parameter 5, the distance is 10 and
    // the length 5, which gives (16, 8).
    const double distance = trim[0].Number() * vector[2].Number();
    return {origin.x + distance * direction.x / length, origin.y + distance * direction.y / length};
}

/// From 0 up to 360.
double AngleInDegrees(Point direction) {
    const double angle = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi;
    // (0, -1) gives -90 and so 270. fmod turns 360 into 0, both for the angle 0 itself and for a
    // negative one so tiny that adding 360 rounds to 360.
    return angle > 0 ? angle : std::fmod(angle + 360, 360);
}

/// The items that give a sheet its size and a figure its origin. They are no features.
bool IsFrame(const Instance& item) {
    return item.Is("AXIS2_PLACEMENT_2D"_entity) || item.Is("PLANAR_BOX"_entity);
}

// Gives the reference and not the curve, because BasisOf needs it to say where a wrong type
// stands.
Value SegmentCurve(const Value& segment) {
    return segment.Follow("COMPOSITE_CURVE_SEGMENT"_entity)[2];
}

}  // namespace

Sfigorg_StructDF FigureRecord(const Record& figure) {
    Sfigorg_StructDF record{};
    std::string_view name = figure[0].Text();
    // Stops at the first match, so one prefix at most is removed: "$$SXF_G_DOOR" becomes "DOOR"
    // with flag 3. A name without a known prefix is kept whole, with flag 0.
    for (std::size_t i = 0; i < kFigurePrefixes.size() && record.flag == 0; ++i) {
        if (RemovePrefix(name, kFigurePrefixes[i])) record.flag = static_cast<std::int32_t>(i + 1);
    }
    SetText(record.name, name);
    return record;
}

FeatureReader::FeatureReader(const step::ExchangeFile& file, TableReader& tables, Drawing& drawing)
    : m_Tables(tables),
      m_Drawing(drawing),
      m_Allowance(std::min(file.Size() * kAllowancePerFileByte, kMaxAllowance)) {}

// Checks an item and, for a callout, reads it in advance. The test of m_Callouts spares a callout
// that several assemblies list from being read again.
Instance FeatureReader::ListItem(const Value& reference) {
    const Instance item = reference.Follow();
    if (item.Is("STYLED_ITEM"_entity)) return item;
    if (!CanBeDrawn(item) && !IsFrame(item)) reference.FailWrongType("an occurrence or a callout");
    if (item.Is("DRAUGHTING_CALLOUT"_entity) && !m_Callouts.contains(item.Key())) {
        ReadCallout(item.As("DRAUGHTING_CALLOUT"_entity));
    }
    return item;
}

std::optional<Instance> FeatureReader::AddItem(const Instance& item) {
    // What is no styled item is a callout, a frame or an entity to be delivered by name. A callout
    // found with an empty name adds nothing, and neither does a frame.
    if (!item.Is("STYLED_ITEM"_entity)) {
        if (const auto callout = m_Callouts.find(item.Key()); callout != m_Callouts.end()) {
            const auto& [name, style] = callout->second;
            if (!name.empty()) Add(name, style);
        } else if (!IsFrame(item)) {
            Add(item.Name(), Feature_StructDF{});
        }
        return std::nullopt;
    }
    // The callout stands for its members, so they must not appear a second time as features.
    if (m_CalloutMembers.contains(item.Key())) return std::nullopt;

    const Record occurrence = item.As("STYLED_ITEM"_entity);
    if (item.Is("ANNOTATION_CURVE_OCCURRENCE"_entity)) {
        AddCurve(occurrence[2], CurveStyle(occurrence));
    } else if (item.Is("ANNOTATION_TEXT_OCCURRENCE"_entity)) {
        AddText(occurrence);
    } else if (item.Is("ANNOTATION_SUBFIGURE_OCCURRENCE"_entity)) {
        return AddPlacement(occurrence);
    } else if (item.Is("ANNOTATION_SYMBOL_OCCURRENCE"_entity)) {
        AddDefinedSymbol(occurrence);
    } else if (item.Is("ANNOTATION_FILL_AREA_OCCURRENCE"_entity)) {
        AddFill(occurrence);
    } else {
        Add(item.Name(), Feature_StructDF{});
    }
    return std::nullopt;
}

// The segments get a zero style, because the composite curve's own record carries the style for
// all of them.
void FeatureReader::AddSegments(const Record& composite_curve) {
    for (const Value& segment : composite_curve[1]) AddCurve(SegmentCurve(segment), {});
}

void FeatureReader::AddTitleBlock(const Attribute_StructDF& title_block) {
    Add(kTitleBlock, title_block);
}

// Attribute 1 is the linetype, 2 the width and 3 the colour. ReadCompositeCurves takes the style
// of a boundary from here too.
Feature_StructDF FeatureReader::CurveStyle(const Record& occurrence) {
    const Record style = StyleOf(occurrence, "CURVE_STYLE"_entity);
    return {.layer = m_Tables.LayerOf(occurrence),
            .color = m_Tables.ColourCode(style[3]),
            .type = m_Tables.LinetypeCode(style[1]),
            .line_width = m_Tables.WidthCode(style[2])};
}

void FeatureReader::ReadCallout(const Record& callout) {
    const FeatureKind* kind = KindOf(callout, kCalloutKinds);
    if (kind == nullptr) return;
    // The entry is made even for a kind without a name. AddItem finds it and adds nothing, instead
    // of delivering the callout under its entity's name.
    Callout& feature = m_Callouts[callout.Key()];
    if (kind->name.empty()) return;  // being no feature, it must not stand in for its members

    std::optional<Instance> dimension_curve;
    std::optional<Instance> leader_curve;
    bool has_circle = false;
    for (const Value& reference : callout[1]) {
        const Instance member = reference.Follow();
        // An unknown entity may be a member, but a known one that is no occurrence is damage.
        if (member.IsKnown() && !member.Is("STYLED_ITEM"_entity)) {
            reference.FailWrongType("an occurrence");
        }
        // Done while the items are still being listed, so a member is left out even if it is
        // listed before its callout.
        m_CalloutMembers.insert(member.Key());
        if (!dimension_curve && member.Is("DIMENSION_CURVE"_entity)) dimension_curve = member;
        if (!leader_curve && member.Is("LEADER_CURVE"_entity)) leader_curve = member;
        if (kind->name == "LABEL" && member.Is("ANNOTATION_CURVE_OCCURRENCE"_entity)) {
            // Looks at the curve itself and not under its trims, so an arc does not turn a label
            // into a balloon.
            const Instance curve = member.As("STYLED_ITEM"_entity)[2].Follow();
            has_circle = has_circle || curve.Is("CIRCLE"_entity);
        }
    }

    feature.name = has_circle ? "BALLOON" : kind->name;
    // The style comes from the first dimension curve, or else from the first leader, whatever
    // their order in the list.
    const std::optional<Instance>& curve = dimension_curve ? dimension_curve : leader_curve;
    if (!curve) callout.Fail("the callout has neither a dimension curve nor a leader");
    feature.style = CurveStyle(curve->As("STYLED_ITEM"_entity));
}

/// The curve under all its trims: one of kCurveKinds, a composite curve, or of an entity that we do
/// not know.
Instance FeatureReader::BasisOf(Value reference) {
    // depth counts the trims passed so far. Sixteen are allowed, and a seventeenth fails.
    for (int depth = 0;; ++depth) {
        const Instance curve = reference.Follow();
        if (!curve.Is("TRIMMED_CURVE"_entity)) {
            const bool is_curve = KindOf(curve, kCurveKinds) || curve.Is("COMPOSITE_CURVE"_entity);
            if (!is_curve && curve.IsKnown()) reference.FailWrongType("a curve");
            return curve;
        }
        if (depth == kMaxCurveDepth) curve.Fail("the reference to its basis curve is circular");
        if (depth > 0) Spend(kFeatureCharge);  // the feature's own charge covers one trim
        reference = curve.As("TRIMMED_CURVE"_entity)[1];
    }
}

/// A composite curve is one if all its segments are. All are visited, so that damage shows.
bool FeatureReader::IsSpline(const Instance& basis, int depth) {
    if (!basis.Is("COMPOSITE_CURVE"_entity)) return basis.Is("B_SPLINE_CURVE"_entity);
    // Counts nested composite curves only; BasisOf counts the trims of each segment afresh. A
    // circle through both kinds is stopped here, since each round adds a level.
    if (depth == kMaxCurveDepth) basis.Fail("the references to its segments are circular");
    bool all_splines = true;
    for (const Value& segment : basis.As("COMPOSITE_CURVE"_entity)[1]) {
        // Visits must be paid for, not just features: if each curve lists the next one twice,
        // sixteen levels already make tens of thousands of visits for a single feature.
        Spend(kFeatureCharge);
        if (!IsSpline(BasisOf(SegmentCurve(segment)), depth + 1)) all_splines = false;
    }
    return all_splines;
}

// Chooses the name by what lies under the trims. Composite curves come first because they are not
// in kCurveKinds, so that a null kind then means an unknown basis.
void FeatureReader::AddCurve(const Value& reference, const Feature_StructDF& style) {
    const Instance curve = reference.Follow();
    const Instance basis = BasisOf(reference);
    const CurveKind* kind = KindOf(basis, kCurveKinds);
    if (basis.Is("COMPOSITE_CURVE"_entity)) {
        Add(IsSpline(basis, 0) ? "SPLINE" : "COMPOSITE_CURVE", style);
    } else if (kind == nullptr) {
        // Delivers the name of the outermost curve, which for a trimmed one is not that of its
        // basis.
        Add(curve.Name(), style);
    } else if (curve.Key() == basis.Key()) {
        Add(kind->name, style);
    } else if (kind->entity != "LINE"_entity) {
        Add(kind->trimmed_name, style);
    } else {
        // Only a trimmed line gets its end points, and they come from the outermost trim; trims
        // further in do not affect them.
        const Record trimmed = curve.As("TRIMMED_CURVE"_entity);
        const Record line = basis.As("LINE"_entity);
        const Point start = TrimPoint(trimmed[2], line);
        const Point end = TrimPoint(trimmed[3], line);
        Add(kind->trimmed_name, Line_StructDF{style, start.x, start.y, end.x, end.y});
    }
}

void FeatureReader::AddText(const Record& occurrence) {
    const Instance literal = occurrence[2].Follow();
    // AddUnknown either fails or adds the feature under the literal's own name, so nothing is left
    // to do after it.
    if (!literal.Is("TEXT_LITERAL"_entity)) return AddUnknown(occurrence[2], "a text literal");

    const Record style = StyleOf(occurrence, "TEXT_STYLE"_entity);
    Text_StructDF text{};
    text.layer = m_Tables.LayerOf(occurrence);
    // The colour is two steps away: the text style refers to its character style, which holds the
    // colour.
    text.color = m_Tables.ColourCode(style[1].Follow("TEXT_STYLE_FOR_DEFINED_FONT"_entity)[0]);
    SetText(text.str, literal.As("TEXT_LITERAL"_entity)[1].Text());
    Add("TEXT", text);
}

void FeatureReader::AddDefinedSymbol(const Record& occurrence) {
    const Instance symbol = occurrence[2].Follow();
    if (symbol.Is("MAPPED_ITEM"_entity)) return Add(symbol.Name(), Feature_StructDF{});
    if (!symbol.Is("DEFINED_SYMBOL"_entity)) return AddUnknown(occurrence[2], "a symbol");

    const std::int32_t layer = m_Tables.LayerOf(occurrence);
    // A null style stands in place of a reference, so StyleOf would fail on it. The colour then
    // stays 0, and the record of an external symbol says with its own flag that it has none.
    const bool has_colour = !Styles(occurrence)[0].IsTyped("NULL_STYLE"_entity);
    std::int32_t colour = 0;
    if (has_colour) {
        const Record style = StyleOf(occurrence, "SYMBOL_STYLE"_entity);
        colour = m_Tables.ColourCode(style[1].Follow("SYMBOL_COLOUR"_entity)[0]);
    }

    const Value reference = symbol.As("DEFINED_SYMBOL"_entity)[1];
    const Instance definition = reference.Follow();
    if (definition.Is("PRE_DEFINED_POINT_MARKER_SYMBOL"_entity)) {
        Add("POINT_MARKER", Feature_StructDF{layer, colour, 0, 0});
    } else if (definition.Is("EXTERNALLY_DEFINED_SYMBOL"_entity)) {
        Add("EXTERNALLY_DEFINED_SYMBOL", Symbol_StructDF{layer, has_colour ? 1 : 0, colour});
    } else {
        AddUnknown(reference, "the definition of a symbol");
    }
}

Instance FeatureReader::AddPlacement(const Record& occurrence) {
    // Two chains start at the mapped item: its source leads through the map to the figure, its
    // target to the position, angle and scales.
    const Record mapped = occurrence[2].Follow("MAPPED_ITEM"_entity);
    const Record map = mapped[1].Follow("REPRESENTATION_MAP"_entity);
    const Record figure = map[1].Follow("DRAUGHTING_SUBFIGURE_REPRESENTATION"_entity);
    const Record target = mapped[2].Follow("SYMBOL_TARGET"_entity);
    const Record axes = target[1].Follow("AXIS2_PLACEMENT_2D"_entity);
    const Point position = Coordinates(axes[1].Follow("CARTESIAN_POINT"_entity));

    Sfigloc_StructDF placement{};
    placement.layer = m_Tables.LayerOf(occurrence);
    // Goes through FigureRecord so that the prefix is removed here too, and the name equals that
    // of the composite figure it refers to.
    SetText(placement.name, FigureRecord(figure).name);
    placement.x = position.x;
    placement.y = position.y;
    // The axis is optional. Without it the angle stays 0 from the initialization.
    if (axes[2].IsSet()) {
        placement.angle = AngleInDegrees(Coordinates(axes[2].Follow("DIRECTION"_entity)));
    }
    placement.ratio_x = target[2].Number();
    placement.ratio_y = target[3].Number();
    Add("SFIG_LOCATE", placement);
    // The caller gathers these figures, and CheckNoFigureContainsItself looks for circles among
    // them.
    return static_cast<const Instance&>(figure);
}

void FeatureReader::AddFill(const Record& occurrence) {
    // The first fill alone decides the kind. The record carries just the layer, and the other
    // fields stay 0.
    const Value first_fill = StyleOf(occurrence, "FILL_AREA_STYLE"_entity)[1][0];
    const FeatureKind* kind = KindOf(first_fill.Follow(), kFillKinds);
    if (kind == nullptr) return AddUnknown(first_fill, "a fill");
    Add(kind->name, Feature_StructDF{m_Tables.LayerOf(occurrence), 0, 0, 0});
}

/// An entity that we do not know may be legal here. One that we know as something else is damage.
void FeatureReader::AddUnknown(const Value& reference, std::string_view needed) {
    const Instance instance = reference.Follow();
    if (instance.IsKnown()) reference.FailWrongType(needed);
    Add(instance.Name(), Feature_StructDF{});
}

template <class FeatureRecord>
void FeatureReader::Add(std::string_view name, const FeatureRecord& record) {
    std::string_view bytes(reinterpret_cast<const char*>(&record), sizeof record);
    // Trailing zeros are cut off to save space, as a reader has to supply them anyway. For a
    // record of nothing but zeros, find_last_not_of gives npos, and adding 1 wraps to 0, so the
    // bytes become empty.
    bytes = bytes.substr(0, bytes.find_last_not_of('\0') + 1);
    // The checker keeps a whole title block for anything of that name, even an unknown entity.
    const std::size_t kept_size = name == kTitleBlock ? sizeof(Attribute_StructDF) : bytes.size();
    // Paid before anything is stored, so a drawing that is too large fails before it takes more
    // memory.
    Spend(kFeatureCharge + m_TitleSize + name.size() + kept_size);
    step::Arena& arena = m_Drawing.feature_bytes;
    // Both texts are copied into the drawing's arena, because the record is the caller's local
    // variable and a name may come from the file.
    m_Drawing.features.push_back({arena.Keep(name), arena.Keep(bytes)});
}

void FeatureReader::Spend(std::size_t amount) {
    // Compared before subtracting, so the allowance cannot pass below zero; spending exactly the
    // rest is allowed. The number in the message is that of the feature being made, counted from 1
    // over all assemblies.
    if (amount > m_Allowance) {
        throw std::runtime_error("feature " + std::to_string(m_Drawing.features.size() + 1) +
                                 ": the drawing has too many features for a file of its size");
    }
    m_Allowance -= amount;
}

}  // namespace sxf
