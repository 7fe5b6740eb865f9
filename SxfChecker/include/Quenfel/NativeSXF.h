#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Quenfel/Export.h"
#include "common_lib_AP202.h"

namespace quenfel {

/// The kinds of feature.
enum class SFigCode {
    Unknown = 0,
    PointMarker,
    Line,
    Polyline,
    Circle,
    Arc,
    Ellipse,
    EllipseArc,
    Text,
    Spline,
    Clothoid,
    SfigLocate,
    ExternallyDefinedSymbol,
    LinearDimension,
    CurveDimension,
    AngularDimension,
    RadiusDimension,
    DiameterDimension,
    Label,
    Balloon,
    ExternallyDefinedHatch,
    FillAreaStyleColour,
    FillAreaStyleHatching,
    FillAreaStyleTiles,
    Attribute,
};

/// A feature of a sheet or composite figure. Texts are in Shift-JIS.
struct SFigInfo {
    std::int32_t color = 0;
    std::int32_t type = 0;  ///< the line type; -99 for texts and point markers, 0 for none
    std::string feature_name;
    std::string title_name;                                 ///< of the sheet or composite figure
    std::string str;                                        ///< of a TEXT
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0;  ///< of a LINE
};

/// A feature of a composite curve.
struct AsmCompCurve {
    std::int32_t layer, color, type;
};

/// By layer number.
using LayerMap = std::map<std::int32_t, Layer_StructDF>;
using SFigInfoMap = std::map<std::int32_t, std::deque<SFigInfo>>;

/// A drawing, as the SXF library delivers it. Texts and paths are in Shift-JIS.
class QUENFEL_API CNativeSXF {
public:
    CNativeSXF();

    /// Reads a drawing; call it once. Returns false if the SXF library cannot open or close it.
    bool ReadSXF(const std::string& path);

    const LayerMap& GetLayers() const { return Layers; }
    const SFigInfoMap& GetSFigInfos() const { return SFigInfos; }

    /// Writes the whole drawing to a text file. A failure is not reported.
    void Dump(const std::string& path) const;

private:
    friend class DrawingDump;

    template <class Record>
    using ByNumber = std::map<std::int32_t, Record>;

    void ReadTables();
    void ReadCompositeCurves();
    void ReadCompositeFigures();
    void ReadSheets();
    void ReadFeatures(const char* title);
    void ConvertFeature(std::int32_t& layer, SFigCode code, SFigInfo& info, const void* record);

    std::string InputFilename;
    double Tolerance1 = 1e-06;  ///< for lengths
    double Tolerance2 = 0.0;    ///< for angles
    double Divide = 0.0;
    std::int32_t Level = 2;
    std::int32_t Mode = 2;
    SxfText Author{};
    SxfText Organization{};
    SxfText TranslatorName{};
    SxfText CommonLibVersion{};
    LayerMap Layers;
    ByNumber<std::string> PredefinedColours;
    ByNumber<Userdefined_Colour_StructDF> UserdefinedColours;
    ByNumber<std::string> PredefinedLinetypes;
    ByNumber<Userdefined_Linetype_StructDF> UserdefinedLinetypes;
    ByNumber<double> LineWidths;
    ByNumber<std::string> TextFonts;
    ByNumber<Ccurve_Org_StructDF> CompositeCurves;
    ByNumber<AsmCompCurve> AsmCompCurves;
    ByNumber<Sheet_StructDF> Sheets;
    ByNumber<Sfigorg_StructDF> CompositeFigures;
    std::map<std::string, SFigCode, std::less<>> FigCodes;
    SFigInfoMap SFigInfos;
    std::map<std::string, Sfigloc_StructDF> FigLocations;
    std::vector<Attribute_StructDF> Attributes;
};

}  // namespace quenfel
