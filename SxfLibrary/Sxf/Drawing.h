#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "Step/Arena.h"
#include "common_lib_AP202.h"

namespace sxf {

/// Records by the code that features carry.
template <class Record>
using Table = std::map<std::int32_t, Record>;

struct Tables {
    Table<Layer_StructDF> layers;
    Table<Name_StructDF> predefined_colours;
    Table<Userdefined_Colour_StructDF> userdefined_colours;
    Table<Name_StructDF> predefined_linetypes;
    Table<Userdefined_Linetype_StructDF> userdefined_linetypes;
    Table<double> line_widths;
    Table<Name_StructDF> text_fonts;
};

struct Feature {
    std::string_view name;
    /// The bytes of its record, which goes on with zeros.
    std::string_view record;
};

template <class Record>
struct Assembly {
    Record record;
    /// Its part of Drawing::features.
    std::size_t first_feature, end_feature;
};

/// Everything that the library delivers, with no tie to the file left.
struct Drawing {
    SxfText author{}, organization{}, translator_name{}, common_lib_version{};
    Tables tables;
    std::vector<Assembly<Sheet_StructDF>> sheets;
    std::vector<Assembly<Sfigorg_StructDF>> composite_figures;
    std::vector<Assembly<Ccurve_Org_StructDF>> composite_curves;
    std::deque<Feature> features;
    /// What the features view.
    step::Arena feature_bytes;
};

/// Throws std::runtime_error, saying why and where, unless the whole drawing can be read.
Drawing ReadDrawing(std::u16string_view path);

}  // namespace sxf
