// The part of AP202 that matters for tables, assemblies and features.
#pragma once

#include <array>
#include <cstddef>

#include "Step/Schema.h"

namespace sxf {

// Stands in the last column for entities whose instances are fetched as a list with
// ExchangeFile::All; each entity that Drawing.cpp passes to All has it. The list of a supertype
// also covers its subtypes, as the note on CURVE_FONT shows. The attributes to keep are counted
// from 0 over the whole written entity, inherited ones included, and are read by that same number:
// PLANAR_BOX keeps {1, 2}, and SheetRecord reads box[1] and box[2]. So code that wants a further
// attribute needs its number added to the table.
inline constexpr bool kListed = true;

// clang-format off
inline constexpr auto kEntities = std::to_array<step::Entity>({
    // name, supertype, attributes to keep, number of inherited attributes, listed

    // The header, and the types that values are wrapped in
    {"FILE_DESCRIPTION", "", {0}},
    {"FILE_NAME", "", {2, 3, 4, 5}},
    {"FILE_SCHEMA", "", {0}},
    {"IDENTIFIER", "", {0}},
    {"LENGTH_MEASURE", "", {0}},
    {"NULL_STYLE"},
    {"PARAMETER_VALUE", "", {0}},
    {"POSITIVE_LENGTH_MEASURE", "", {0}},

    // Tables
    {"PRESENTATION_LAYER_ASSIGNMENT", "", {0, 2}, 0, kListed},
    {"PRESENTATION_LAYER_USAGE", "", {0}, 0, kListed},
    {"INVISIBILITY", "", {0}, 0, kListed},
    {"COLOUR", "", {}, 0, kListed},
    {"COLOUR_RGB", "COLOUR", {0, 1, 2, 3}, 1},
    {"DRAUGHTING_PRE_DEFINED_COLOUR", "COLOUR", {0}, 1},
    {"CURVE_FONT", "", {}, 0, kListed},  // not in files: joins the next two in one list
    {"CURVE_STYLE_FONT", "CURVE_FONT", {0, 1}},
    {"DRAUGHTING_PRE_DEFINED_CURVE_FONT", "CURVE_FONT", {0}, 1},
    {"CURVE_STYLE_FONT_PATTERN", "", {0, 1}},
    {"MEASURE_WITH_UNIT", "", {0}},
    {"LENGTH_MEASURE_WITH_UNIT", "MEASURE_WITH_UNIT", {}, 2, kListed},
    {"EXTERNALLY_DEFINED_TEXT_FONT", "", {0}, 2, kListed},

    // Assemblies
    {"DRAWING_SHEET_REVISION", "", {0, 1}, 3, kListed},
    {"DRAWING_SHEET_REVISION_USAGE", "", {0, 1}, 2, kListed},
    {"DRAUGHTING_TITLE", "", {0, 2}, 0, kListed},
    {"PLANAR_BOX", "", {1, 2}, 3},
    {"DRAUGHTING_SUBFIGURE_REPRESENTATION", "", {0, 1}, 3, kListed},

    // Geometry
    {"CARTESIAN_POINT", "", {1}, 1},
    {"DIRECTION", "", {1}, 1},
    {"VECTOR", "", {1, 2}, 1},
    {"AXIS2_PLACEMENT_2D", "", {1, 2}, 2},
    {"LINE", "", {1, 2}, 1},
    {"POLYLINE"},
    {"CIRCLE"},
    {"ELLIPSE"},
    {"CLOTHOID"},
    {"B_SPLINE_CURVE"},
    {"B_SPLINE_CURVE_WITH_KNOTS", "B_SPLINE_CURVE"},
    {"BEZIER_CURVE", "B_SPLINE_CURVE"},
    {"QUASI_UNIFORM_CURVE", "B_SPLINE_CURVE"},
    {"RATIONAL_B_SPLINE_CURVE", "B_SPLINE_CURVE"},
    {"UNIFORM_CURVE", "B_SPLINE_CURVE"},
    {"TRIMMED_CURVE", "", {1, 2, 3}, 1},
    {"COMPOSITE_CURVE", "", {1}, 1},
    {"COMPOSITE_CURVE_SEGMENT", "", {2}},

    // Occurrences, and what they show
    {"STYLED_ITEM", "", {1, 2}, 1},
    {"ANNOTATION_CURVE_OCCURRENCE", "STYLED_ITEM", {}, 3, kListed},
    {"DIMENSION_CURVE", "ANNOTATION_CURVE_OCCURRENCE"},
    {"LEADER_CURVE", "ANNOTATION_CURVE_OCCURRENCE"},
    {"ANNOTATION_TEXT_OCCURRENCE", "STYLED_ITEM"},
    {"ANNOTATION_SYMBOL_OCCURRENCE", "STYLED_ITEM"},
    {"ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE"},
    {"ANNOTATION_FILL_AREA_OCCURRENCE", "STYLED_ITEM"},
    {"TEXT_LITERAL", "", {1}, 1},
    {"TEXT_LITERAL_WITH_ASSOCIATED_CURVES", "TEXT_LITERAL"},
    {"TEXT_LITERAL_WITH_BLANKING_BOX", "TEXT_LITERAL"},
    {"TEXT_LITERAL_WITH_DELINEATION", "TEXT_LITERAL"},
    {"TEXT_LITERAL_WITH_EXTENT", "TEXT_LITERAL"},
    {"MAPPED_ITEM", "", {1, 2}, 1},
    {"ANNOTATION_SYMBOL", "MAPPED_ITEM"},
    {"REPRESENTATION_MAP", "", {1}},
    {"SYMBOL_REPRESENTATION_MAP", "REPRESENTATION_MAP"},
    {"SYMBOL_TARGET", "", {1, 2, 3}, 1},
    {"DEFINED_SYMBOL", "", {1}, 1},
    {"PRE_DEFINED_POINT_MARKER_SYMBOL"},
    {"EXTERNALLY_DEFINED_SYMBOL"},

    // Styles
    {"PRESENTATION_STYLE_ASSIGNMENT", "", {0}},
    {"PRESENTATION_STYLE_BY_CONTEXT", "PRESENTATION_STYLE_ASSIGNMENT"},
    {"CURVE_STYLE", "", {1, 2, 3}},
    {"TEXT_STYLE", "", {1}},
    {"TEXT_STYLE_WITH_BOX_CHARACTERISTICS", "TEXT_STYLE"},
    {"TEXT_STYLE_WITH_MIRROR", "TEXT_STYLE"},
    {"TEXT_STYLE_WITH_SPACING", "TEXT_STYLE"},
    {"TEXT_STYLE_FOR_DEFINED_FONT", "", {0}},
    {"SYMBOL_STYLE", "", {1}},
    {"SYMBOL_COLOUR", "", {0}},
    {"FILL_AREA_STYLE", "", {1}},
    {"EXTERNALLY_DEFINED_HATCH_STYLE"},
    {"FILL_AREA_STYLE_COLOUR"},
    {"FILL_AREA_STYLE_HATCHING"},
    {"FILL_AREA_STYLE_TILES"},

    // Dimensions and leaders
    {"DRAUGHTING_CALLOUT", "", {1}, 1},
    {"LINEAR_DIMENSION", "DRAUGHTING_CALLOUT"},
    {"CURVE_DIMENSION", "DRAUGHTING_CALLOUT"},
    {"ANGULAR_DIMENSION", "DRAUGHTING_CALLOUT"},
    {"RADIUS_DIMENSION", "DRAUGHTING_CALLOUT"},
    {"DIAMETER_DIMENSION", "DRAUGHTING_CALLOUT"},
    {"LEADER_DIRECTED_CALLOUT", "DRAUGHTING_CALLOUT"},
    {"STRUCTURED_DIMENSION_CALLOUT", "DRAUGHTING_CALLOUT"},

    // The title block
    {"CONTRACT", "", {0, 1, 2}, 0, kListed},
    {"CONTRACT_TYPE", "", {0}},
    {"DRAWING_DEFINITION", "", {0, 1}, 0, kListed},
    {"DRAUGHTING_DRAWING_REVISION", "", {2}, 3, kListed},
    {"CALENDAR_DATE", "", {0, 1, 2}, 1, kListed},
    {"DRAUGHTING_ORGANIZATION_ASSIGNMENT", "", {0, 1}, 2, kListed},
    {"ORGANIZATION", "", {1}},
    {"ORGANIZATION_ROLE", "", {0}},
});
// clang-format on

inline constexpr step::Schema kSchema(kEntities);

/// "LINE"_entity is looked up at compile time.
consteval step::EntityId operator""_entity(const char* name, std::size_t size) {
    // Being consteval, it turns a lookup that is no constant expression into a compile error, and
    // its result can stand in constexpr tables such as kCurveKinds. The ids belong to kSchema,
    // which is also the schema that ReadDrawing gives to ExchangeFile, so both sides speak of the
    // same table; a file read with another schema could not be asked with these ids. The compiler
    // supplies the size without the terminating NUL: "LINE"_entity passes 4.
    return kSchema.Require({name, size});
}

}  // namespace sxf
