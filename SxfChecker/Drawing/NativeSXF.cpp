/*
 * Reads an SXF drawing through the AP202 library into the containers of CNativeSXF. ReadSXF opens
 * the file, reads the tables, composite curves, composite figures and sheets in turn, and closes
 * it again. ReadLoop drives the library's sequences, and the helpers on top of it copy a record
 * before the library gets it back. The features of figures and sheets pass through ConvertFeature,
 * which reduces them to a layer, a colour, a line type and a few extras, and end up in SFigInfos
 * by layer. Those of composite curves go to AsmCompCurves instead.
 */
#include "Quenfel/NativeSXF.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace quenfel {
namespace {

/// The line type of the features that are checked by their colour alone. With 0 they would not be
/// checked at all.
constexpr std::int32_t kNoLineType = -99;

// The features that ReadCompositeCurves keeps; others within a composite curve are passed over.
constexpr auto kCompositeCurveMembers =
    std::to_array<std::string_view>({"POLYLINE", "ARC", "ELLIPSE_ARC", "SPLINE", "CLOTHOID"});

/// The library promises no alignment for its records.
template <class Record>
Record Copy(const void* record, std::size_t size = sizeof(Record)) {
    // Zeroed first, so that whatever lies beyond `size` is 0 after a partial copy. The source must
    // have at least `size` readable bytes.
    Record copy{};
    std::memcpy(&copy, record, size);
    return copy;
}

/// The integers at the start of a feature's record. It may have no more than `count`.
Feature_StructDF Style(const void* record, std::size_t count) {
    // A count of 1 copies four bytes and sets the layer alone; 2 adds the colour and 3 the line
    // type. Integers not copied stay 0.
    return Copy<Feature_StructDF>(record, count * sizeof(std::int32_t));
}

/// The library's way of handing out a sequence: the end flag comes with or after the last entry,
/// and a call that gives no positive number has delivered nothing.
template <class Read, class Process>
void ReadLoop(Read read, Process process) {
    // The number is looked at even when the end flag has just been set, or an entry that comes
    // together with the flag would be lost. With three entries, `process` runs three times whether
    // the flag comes with the third or in a fourth call.
    for (std::int32_t end_flag = 0; end_flag == 0;) {
        if (const std::int32_t number = read(&end_flag); number > 0) process(number);
    }
}

template <class Record, class Process>
void ForEachTableEntry(SxfTable table, Process process) {
    // One buffer serves the whole table, so `process` has to copy what it wants to keep before the
    // next read.
    Record record{};
    ReadLoop([&](std::int32_t* end_flag) { return SXFread_table_AP202(table, &record, end_flag); },
             [&](std::int32_t number) { process(number, record); });
}

template <class Record>
void ReadTable(SxfTable table, std::map<std::int32_t, Record>& records) {
    // If a number turns up twice, the later record replaces the earlier one.
    ForEachTableEntry<Record>(
        table, [&](std::int32_t number, const Record& record) { records[number] = record; });
}

void ReadTable(SxfTable table, std::map<std::int32_t, std::string>& names) {
    ForEachTableEntry<Name_StructDF>(table, [&](std::int32_t number, const Name_StructDF& record) {
        names[number] = record.name;
    });
}

/// Stores each assembly's record, and calls `read_features` with it while it is the current one.
template <class Record, class ReadFeatures>
void ReadAssemblies(SxfAssemblyType type, std::map<std::int32_t, Record>& records,
                    ReadFeatures read_features) {
    void* record = nullptr;
    ReadLoop(
        [&](std::int32_t* end_flag) { return SXFread_assembly_name_AP202(type, record, end_flag); },
        [&](std::int32_t number) {
            // Copied before the deletion, after which the library's record must not be touched.
            // The reference into the map stays valid while the features are read, because
            // inserting into a std::map does not move its elements.
            const Record& stored = records[number] = Copy<Record>(record);
            SXFdelete_assembly_AP202(type, record);
            read_features(stored);
        });
}

template <class Process>
void ForEachFeature(Process process) {
    SxfText name{};
    void* record = nullptr;
    ReadLoop(
        [&](std::int32_t* end_flag) { return SXFread_next_feature_AP202(name, record, end_flag); },
        [&](std::int32_t number) {
            // The name and the record are good for the length of this call only: the record is
            // deleted right after it, and the name buffer is used again for the next feature.
            process(number, std::string_view(name), record);
            SXFdelete_feature_AP202(name, record);
        });
}

// Takes the message of a failed call from the library and drops it; the caller of ReadSXF learns
// of the failure from the result alone.
void DiscardMessage() {
    char* message = nullptr;
    char* function = nullptr;
    std::int32_t code = 0;
    SXFPopMsg_AP202(message, &code, function);
}

}  // namespace

CNativeSXF::CNativeSXF()
    : FigCodes{
          {"POINT_MARKER", SFigCode::PointMarker},
          {"LINE", SFigCode::Line},
          {"POLYLINE", SFigCode::Polyline},
          {"CIRCLE", SFigCode::Circle},
          {"ARC", SFigCode::Arc},
          {"ELLIPSE", SFigCode::Ellipse},
          {"ELLIPSE_ARC", SFigCode::EllipseArc},
          {"TEXT", SFigCode::Text},
          {"SPLINE", SFigCode::Spline},
          {"CLOTHOID", SFigCode::Clothoid},
          {"SFIG_LOCATE", SFigCode::SfigLocate},
          {"EXTERNALLY_DEFINED_SYMBOL", SFigCode::ExternallyDefinedSymbol},
          {"LINEAR_DIMENSION", SFigCode::LinearDimension},
          {"CURVE_DIMENSION", SFigCode::CurveDimension},
          {"ANGULAR_DIMENSION", SFigCode::AngularDimension},
          {"RADIUS_DIMENSION", SFigCode::RadiusDimension},
          {"DIAMETER_DIMENSION", SFigCode::DiameterDimension},
          {"LABEL", SFigCode::Label},
          {"BALLOON", SFigCode::Balloon},
          {"EXTERNALLY_DEFINED_HATCH", SFigCode::ExternallyDefinedHatch},
          {"FILL_AREA_STYLE_COLOUR", SFigCode::FillAreaStyleColour},
          {"FILL_AREA_STYLE_HATCHING", SFigCode::FillAreaStyleHatching},
          {"FILL_AREA_STYLE_TILES", SFigCode::FillAreaStyleTiles},
          {"ATTRIBUTE", SFigCode::Attribute},
      } {}

bool CNativeSXF::ReadSXF(const std::string& path) {
    InputFilename = path;
    if (SXFopen_AP202(InputFilename.data(), 0, Tolerance1, Tolerance2, Divide, Level, Mode, Author,
                      Organization, TranslatorName, CommonLibVersion) < 0) {
        DiscardMessage();
        return false;
    }
    // The library has the drawing open from here on, so both ways out of the reading have to close
    // it.
    try {
        ReadTables();
        ReadCompositeCurves();
        ReadCompositeFigures();
        ReadSheets();
    } catch (...) {
        SXFclose_AP202();  // memory has run out, and the library holds a lot of it
        throw;
    }
    // A failed close makes the whole read fail, although the containers are filled by then.
    if (SXFclose_AP202() < 0) {
        DiscardMessage();
        return false;
    }
    return true;
}

void CNativeSXF::ReadTables() {
    ReadTable(kSxfLayers, Layers);
    ReadTable(kSxfPredefinedColours, PredefinedColours);
    ReadTable(kSxfUserdefinedColours, UserdefinedColours);
    ReadTable(kSxfPredefinedLinetypes, PredefinedLinetypes);
    ReadTable(kSxfUserdefinedLinetypes, UserdefinedLinetypes);
    ReadTable(kSxfLineWidths, LineWidths);
    ReadTable(kSxfTextFonts, TextFonts);
}

void CNativeSXF::ReadCompositeCurves() {
    const auto store_member = [this](std::int32_t number, std::string_view name,
                                     const void* record) {
        // The members are stored by feature number and do not reach SFigInfos, since
        // ConvertFeature is not called for them.
        if (std::ranges::find(kCompositeCurveMembers, name) != kCompositeCurveMembers.end()) {
            AsmCompCurves[number] = Copy<AsmCompCurve>(record);
        }
    };
    ReadAssemblies(kSxfCompositeCurve, CompositeCurves,
                   [&](const Ccurve_Org_StructDF&) { ForEachFeature(store_member); });
}

void CNativeSXF::ReadCompositeFigures() {
    // Comes before ReadSheets, so within a layer the features of composite figures stand ahead of
    // those placed directly on a sheet.
    ReadAssemblies(kSxfCompositeFigure, CompositeFigures,
                   [this](const Sfigorg_StructDF& figure) { ReadFeatures(figure.name); });
}

void CNativeSXF::ReadSheets() {
    ReadAssemblies(kSxfSheet, Sheets,
                   [this](const Sheet_StructDF& sheet) { ReadFeatures(sheet.name); });
}

void CNativeSXF::ReadFeatures(const char* title) {
    ForEachFeature([&](std::int32_t /*number*/, std::string_view name, const void* record) {
        // A name missing from FigCodes is no error: the feature becomes Unknown and is still
        // recorded with its name and title.
        const auto known = FigCodes.find(name);
        SFigInfo info;
        std::int32_t layer = 0;
        ConvertFeature(layer, known == FigCodes.end() ? SFigCode::Unknown : known->second, info,
                       record);
        info.feature_name = name;
        info.title_name = title;
        // Features for which ConvertFeature finds no layer, such as unknown ones and ATTRIBUTE,
        // gather under layer 0.
        SFigInfos[layer].push_back(std::move(info));
    });
}

void CNativeSXF::ConvertFeature(std::int32_t& layer, SFigCode code, SFigInfo& info,
                                const void* record) {
    // What a case leaves alone stays 0 and is handed on as such below the switch.
    Feature_StructDF style{};
    switch (code) {
        case SFigCode::Unknown:
            break;
        case SFigCode::Attribute:
            Attributes.push_back(Copy<Attribute_StructDF>(record));
            break;
        case SFigCode::Line: {
            const auto line = Copy<Line_StructDF>(record);
            style = line.style;
            info.start_x = line.start_x;
            info.start_y = line.start_y;
            info.end_x = line.end_x;
            info.end_y = line.end_y;
            break;
        }
        case SFigCode::Text:
            // Read in place up to its terminating zero, from the offset of the text within the
            // record.
            info.str = static_cast<const char*>(record) + offsetof(Text_StructDF, str);
            [[fallthrough]];
        case SFigCode::PointMarker:
            // These records give a layer and a colour but no line type, so the marker is put in
            // after the copy.
            style = Style(record, 2);
            style.type = kNoLineType;
            break;
        case SFigCode::SfigLocate: {
            const auto placement = Copy<Sfigloc_StructDF>(record);
            style.layer = placement.layer;
            // One placement is kept for each figure name, and a later one replaces it. The feature
            // itself gets only a layer; its colour and type stay 0.
            FigLocations[placement.name] = placement;
            break;
        }
        case SFigCode::ExternallyDefinedSymbol: {
            // The flag serves as the line type, so a symbol without a colour is not checked.
            const auto symbol = Copy<Symbol_StructDF>(record);
            style = {symbol.layer, symbol.color, symbol.color_flag, 0};
            break;
        }
        case SFigCode::ExternallyDefinedHatch:
        case SFigCode::FillAreaStyleColour:
        case SFigCode::FillAreaStyleHatching:
        case SFigCode::FillAreaStyleTiles:
            // Only the layer is taken from hatches and fills, so their colour and type are 0.
            style = Style(record, 1);
            break;
        default:  // the other curves, the dimensions and the leaders
            style = Style(record, 3);
            break;
    }
    layer = style.layer;
    info.color = style.color;
    info.type = style.type;
}

}  // namespace quenfel
