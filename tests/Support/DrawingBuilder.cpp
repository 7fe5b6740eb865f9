#include "Support/DrawingBuilder.h"

#include "Support/Strings.h"

namespace support {
namespace {

void AppendToList(std::string& list, std::string_view element) {
    list.append(list.empty() ? "" : ",").append(element);
}

}  // namespace

std::string DrawingBuilder::Add(std::string_view instance) {
    std::string reference = Cat("#", m_LastId += 10);
    m_Data.append(reference).append("=").append(instance).append(";\r\n");
    return reference;
}

std::string DrawingBuilder::Line(const Style& style, double x, double y,
                                 std::string_view further_record) {
    const std::string end = Point(x + 40.125, y + 0.5);
    const std::string start = Point(x, y);
    const std::string direction = Add("DIRECTION(' ',(40.125000,0.500000))");
    const std::string vector = Add(Cat("VECTOR(' ',", direction, ",1.000000)"));
    const std::string line = Add(Cat("LINE(' ',", start, ",", vector, ")"));
    const std::string trimmed =
        Add(Cat("TRIMMED_CURVE(' ',", line, ",(", start, "),(", end, "),.T.,.CARTESIAN.)"));
    return Curve(style, trimmed, further_record);
}

std::string DrawingBuilder::Polyline(const Style& style, int points) {
    std::string list;
    for (int i = 0; i < points; ++i) AppendToList(list, Point(m_LastId / 7.0, i * 1234.567));
    return Curve(style, Add(Cat("POLYLINE(' ',(", list, "))")), "");
}

std::string DrawingBuilder::Text(const Style& style, std::string_view text) {
    const std::string font = Shared("EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('Gothic'),$)");
    const std::string place = Add(Cat("AXIS2_PLACEMENT_2D(' ',", Point(m_LastId / 7.0, 0), ",$)"));
    const std::string extent = Add("PLANAR_EXTENT(' ',14.000000,3.500000)");
    const std::string literal =
        Add(Cat("TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline left','", text, "',", place,
                ",'baseline left',.RIGHT.,", font, ",", extent, ")"));
    const std::string look = Add(Cat("TEXT_STYLE_FOR_DEFINED_FONT(", Colour(style), ")"));
    const std::string text_style = Add(
        Cat("(\r\nTEXT_STYLE(' ',", look,
            ")\r\nTEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(3.500000),BOX_WIDTH(3.500000),"
            "BOX_SLANT_ANGLE(0.000000),BOX_ROTATE_ANGLE(0.000000)))\r\n)"));
    return Occurrence(style, "ANNOTATION_TEXT_OCCURRENCE()", text_style, literal);
}

std::string DrawingBuilder::Dimension(std::string_view members) {
    return Add(Cat("(\r\nDRAUGHTING_CALLOUT((", members,
                   "))\r\nGEOMETRIC_REPRESENTATION_ITEM()\r\nLINEAR_DIMENSION()\r\n"
                   "REPRESENTATION_ITEM(' ')\r\n)"));
}

void DrawingBuilder::PutOnSheet(std::string_view item) {
    AppendToList(m_SheetItems, item);
}

std::string DrawingBuilder::Finish(std::string_view sheet_name) {
    PutOnSheet(Add("PLANAR_BOX(' ',841.000000,594.000000,$)"));
    const std::string sheet =
        Add(Cat("DRAWING_SHEET_REVISION('A1_horizontal',(", m_SheetItems, "),$,'01')"));
    const std::string revision = Add("DRAUGHTING_DRAWING_REVISION('01',$,'1:100')");
    Add(Cat("DRAUGHTING_TITLE((", revision, "),'JAPANESE','", sheet_name, "')"));
    Add(Cat("DRAWING_SHEET_REVISION_USAGE(", sheet, ",", revision, ",'01')"));
    for (const auto& [name, items] : m_LayerItems) {
        Add(Cat("PRESENTATION_LAYER_ASSIGNMENT('", name, "',' ',(", items, "))"));
    }
    return "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
           "FILE_NAME('a.p21','2026-1-5T9:30:0',(' '),(' '),' ',' ','');\r\n"
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n" +
           m_Data + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

std::string DrawingBuilder::Shared(const std::string& instance) {
    std::string& reference = m_Shared[instance];
    if (reference.empty()) reference = Add(instance);
    return reference;
}

std::string DrawingBuilder::Point(double x, double y) {
    return Add(Cat("CARTESIAN_POINT(' ',(", x, ",", y, "))"));
}

std::string DrawingBuilder::Colour(const Style& style) {
    return Shared("DRAUGHTING_PRE_DEFINED_COLOUR('" + style.colour + "')");
}

std::string DrawingBuilder::Curve(const Style& style, const std::string& curve,
                                  std::string_view further_record) {
    const std::string linetype =
        Shared("DRAUGHTING_PRE_DEFINED_CURVE_FONT('" + style.linetype + "')");
    const std::string width =
        Shared("LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.250000),$)");
    const std::string curve_style =
        Add(Cat("CURVE_STYLE(' ',", linetype, ",", width, ",", Colour(style), ")"));
    return Occurrence(style, Cat("ANNOTATION_CURVE_OCCURRENCE()", further_record), curve_style,
                      curve);
}

std::string DrawingBuilder::Occurrence(const Style& style, const std::string& records,
                                       const std::string& presentation, const std::string& item) {
    const std::string assignment = Add(Cat("PRESENTATION_STYLE_ASSIGNMENT((", presentation, "))"));
    std::string occurrence =
        Add(Cat("(\r\n", records,
                "\r\nANNOTATION_OCCURRENCE()\r\nDRAUGHTING_ANNOTATION_OCCURRENCE()\r\n"
                "GEOMETRIC_REPRESENTATION_ITEM()\r\nREPRESENTATION_ITEM(' ')\r\nSTYLED_ITEM((",
                assignment, "),", item, ")\r\n)"));
    AppendToList(m_LayerItems[style.layer], occurrence);
    return occurrence;
}

}  // namespace support
