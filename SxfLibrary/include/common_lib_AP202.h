// Reads an SXF drawing from an AP202 file (.p21).
//
// Open a drawing, read its tables and its assemblies with their features, and close it. A drawing
// is read whole or not at all: once the open has succeeded, no read can fail.
//
// Each read delivers the next entry of its sequence and returns that entry's number, which is
// positive. When there is nothing to deliver (the sequence has ended, no drawing is open, the table
// or assembly type is unknown) it returns 0 and sets *end_flag to 1.
//
// All texts are in code page 932 and end with a NUL. The library has one current drawing for the
// whole process and must not be entered from two threads at once. It throws no exceptions.
#pragma once

#include <cstddef>
#include <cstdint>

#if !defined(COMMON_LIB_AP202_BUILDING)
#define SXF_API
#elif defined(_WIN32)
#define SXF_API __declspec(dllexport)
#else
#define SXF_API __attribute__((visibility("default")))
#endif

/// A text of at most 256 bytes. Longer ones are cut between characters.
using SxfText = char[257];

enum SxfTable : std::int32_t {
    kSxfLayers = 1,                ///< Layer_StructDF
    kSxfPredefinedColours = 2,     ///< Name_StructDF, numbers 1 to 16
    kSxfUserdefinedColours = 3,    ///< Userdefined_Colour_StructDF, numbers from 17
    kSxfPredefinedLinetypes = 4,   ///< Name_StructDF, numbers 1 to 15
    kSxfUserdefinedLinetypes = 5,  ///< Userdefined_Linetype_StructDF, numbers from 17
    kSxfLineWidths = 6,            ///< double, in millimetres
    kSxfTextFonts = 7,             ///< Name_StructDF
};

enum SxfAssemblyType : std::int32_t {
    kSxfSheet = 1,            ///< Sheet_StructDF
    kSxfCompositeFigure = 2,  ///< Sfigorg_StructDF
    kSxfCompositeCurve = 3,   ///< Ccurve_Org_StructDF
};

// Records of tables

struct Layer_StructDF {
    SxfText name;
    std::int32_t visible_flag;  ///< 0 is hidden
};

struct Name_StructDF {
    SxfText name;
    char unused[7];
};

struct Userdefined_Colour_StructDF {
    std::int32_t red, green, blue;  ///< 0 to 255
};

struct Userdefined_Linetype_StructDF {
    SxfText name;
    std::int32_t segment;  ///< how many of the pitches count
    double pitch[8];       ///< drawn, gap, drawn, gap, ...
};

// Records of assemblies

struct Sheet_StructDF {
    SxfText name;
    std::int32_t type;    ///< 0 to 4 for A0 to A4, 9 for a free size
    std::int32_t orient;  ///< 0 portrait, 1 landscape
    std::int32_t x, y;    ///< the size in millimetres
};

struct Sfigorg_StructDF {
    SxfText name;
    /// 1 partial drawing in mathematical coordinates, 2 partial drawing in surveying coordinates,
    /// 3 drawing group, 4 drawing part
    std::int32_t flag;
};

struct Ccurve_Org_StructDF {
    std::int32_t color, type, line_width;
    std::int32_t visible_flag;
};

// Records of features. They hold what a check of layers and styles needs, not the geometry.

/// Every kind without a record of its own below. What a kind does not have is 0.
struct Feature_StructDF {
    std::int32_t layer, color, type, line_width;
};

/// LINE
struct Line_StructDF {
    Feature_StructDF style;
    double start_x, start_y, end_x, end_y;
};

/// TEXT
struct Text_StructDF {
    std::int32_t layer, color, unused;
    SxfText str;
};

/// EXTERNALLY_DEFINED_SYMBOL
struct Symbol_StructDF {
    std::int32_t layer;
    std::int32_t color_flag;  ///< 1 if the symbol has a colour of its own, else 0
    std::int32_t color;
};

/// SFIG_LOCATE: the placement of a composite figure
struct Sfigloc_StructDF {
    std::int32_t layer;
    SxfText name;
    double x, y;
    double angle;  ///< in degrees
    double ratio_x, ratio_y;
};

/// ATTRIBUTE: the title block
struct Attribute_StructDF {
    SxfText project, construction, contract;
    SxfText drawing_name, drawing_number, drawing_type, scale;
    std::int32_t year, month, day;
    SxfText contractor, owner;
};

static_assert(sizeof(Layer_StructDF) == 264 && offsetof(Layer_StructDF, visible_flag) == 260);
static_assert(sizeof(Name_StructDF) == 264);
static_assert(sizeof(Userdefined_Colour_StructDF) == 12);
static_assert(sizeof(Userdefined_Linetype_StructDF) == 328 &&
              offsetof(Userdefined_Linetype_StructDF, segment) == 260 &&
              offsetof(Userdefined_Linetype_StructDF, pitch) == 264);
static_assert(sizeof(Sheet_StructDF) == 276 && offsetof(Sheet_StructDF, type) == 260);
static_assert(sizeof(Sfigorg_StructDF) == 264 && offsetof(Sfigorg_StructDF, flag) == 260);
static_assert(sizeof(Ccurve_Org_StructDF) == 16);
static_assert(sizeof(Line_StructDF) == 48 && offsetof(Line_StructDF, start_x) == 16);
static_assert(offsetof(Text_StructDF, str) == 12);
static_assert(offsetof(Symbol_StructDF, color) == 8);
static_assert(sizeof(Sfigloc_StructDF) == 304 && offsetof(Sfigloc_StructDF, name) == 4 &&
              offsetof(Sfigloc_StructDF, x) == 264);
static_assert(sizeof(Attribute_StructDF) == 2328 && offsetof(Attribute_StructDF, year) == 1800 &&
              offsetof(Attribute_StructDF, contractor) == 1812);

extern "C" {

/// Reads the file and makes it the current drawing, in place of any other. Fills the four SxfText
/// fields from the file's header. Returns 0, or -1 with a message for SXFPopMsg_AP202.
/// The six parameters after the file name have no effect, since no geometry is computed.
SXF_API std::int32_t SXFopen_AP202(char* file_name, std::int32_t reserved, double tolerance1,
                                   double tolerance2, double divide, std::int32_t level,
                                   std::int32_t mode, char* author, char* organization,
                                   char* translator_name, char* common_lib_version);

/// Writes the next record of an SxfTable into the caller's buffer.
SXF_API std::int32_t SXFread_table_AP202(std::int32_t table, void* buffer, std::int32_t* end_flag);

/// Points `record` at the next assembly of an SxfAssemblyType, and makes that the current assembly.
/// The library owns the record, which is valid until it is released or the next one is read.
SXF_API std::int32_t SXFread_assembly_name_AP202(std::int32_t type, void*& record,
                                                 std::int32_t* end_flag);

/// Releases an assembly's record. The assembly stays the current one. Returns 0.
SXF_API std::int32_t SXFdelete_assembly_AP202(std::int32_t type, void*& record);

/// Writes the kind of the current assembly's next feature into the SxfText `name`, and points
/// `record` at its record, on the same terms as an assembly's. Features are numbered through the
/// whole drawing. Something that is no SXF feature comes under the name of its AP202 entity.
SXF_API std::int32_t SXFread_next_feature_AP202(char* name, void*& record, std::int32_t* end_flag);

/// Releases a feature's record. Returns 0.
SXF_API std::int32_t SXFdelete_feature_AP202(char* name, void*& record);

/// Releases the current drawing. Returns 0, or -1 with a message if there is none.
SXF_API std::int32_t SXFclose_AP202();

/// Takes the message of the last failure: what went wrong and where, the failed call's result, and
/// that call's name. The texts are valid until the next open or close. Returns 1, or 0 with empty
/// texts if there is no message.
SXF_API std::int32_t SXFPopMsg_AP202(char*& message, std::int32_t* code, char*& function);

}  // extern "C"
