#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Step/ExchangeFile.h"
#include "Sxf/Drawing.h"
#include "Sxf/Tables.h"

namespace sxf {

/// Turns the items of assemblies into features, and appends those to a drawing.
class FeatureReader {
public:
    FeatureReader(const step::ExchangeFile& file, TableReader& tables, Drawing& drawing);

    /// Checks and returns an item of a sheet or composite figure. All come here before the first
    /// is added, because only a callout that is among them stands in for its members.
    step::Instance ListItem(const step::Value& reference);

    /// The features that follow belong to an assembly of this name.
    void BeginAssembly(std::string_view title) { m_TitleSize = title.size(); }

    /// An item of a sheet or composite figure gives one feature or none. Returns the composite
    /// figure that the item places, if it does.
    std::optional<step::Instance> AddItem(const step::Instance& item);

    /// The curves that a COMPOSITE_CURVE is made of.
    void AddSegments(const step::Record& composite_curve);

    void AddTitleBlock(const Attribute_StructDF& title_block);

    Feature_StructDF CurveStyle(const step::Record& occurrence);

private:
    struct Callout {
        std::string_view name;  ///< empty for a callout that is no feature
        Feature_StructDF style;
    };

    void ReadCallout(const step::Record& callout);
    void AddCurve(const step::Value& reference, const Feature_StructDF& style);
    void AddText(const step::Record& occurrence);
    void AddDefinedSymbol(const step::Record& occurrence);
    step::Instance AddPlacement(const step::Record& occurrence);
    void AddFill(const step::Record& occurrence);
    void AddUnknown(const step::Value& reference, std::string_view needed);
    step::Instance BasisOf(step::Value reference);
    bool IsSpline(const step::Instance& basis, int depth);

    template <class FeatureRecord>
    void Add(std::string_view name, const FeatureRecord& record);
    void Spend(std::size_t amount);

    TableReader& m_Tables;
    Drawing& m_Drawing;
    InstanceMap<Callout> m_Callouts;
    InstanceSet m_CalloutMembers;
    std::uint64_t m_Allowance;
    std::size_t m_TitleSize = 0;
};

/// A composite figure's record, from the name that the file gives it.
Sfigorg_StructDF FigureRecord(const step::Record& figure);

}  // namespace sxf
