#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Step/ExchangeFile.h"
#include "Sxf/Drawing.h"

namespace sxf {

using InstanceSet = std::unordered_set<const void*>;

template <class T>
using InstanceMap = std::unordered_map<const void*, T>;

/// Whether a layer, a sheet or a composite figure can list this as something that is drawn. An
/// entity that we do not know may be.
bool CanBeDrawn(const step::Instance& item);

/// Fills the seven tables, and then tells the code of what a feature refers to.
class TableReader {
public:
    TableReader(const step::ExchangeFile& file, Tables& tables);

    /// 0 for an item of no layer, or of the dummy layer.
    std::int32_t LayerOf(const step::Instance& item) const;
    bool IsHidden(const step::Instance& instance) const {
        return m_Hidden.contains(instance.Key());
    }

    std::int32_t ColourCode(const step::Value& reference) const;
    std::int32_t LinetypeCode(const step::Value& reference) const;
    std::int32_t WidthCode(const step::Value& width);

private:
    struct LayerItem {
        const void* item;
        std::int32_t layer;
    };

    void ReadLayers(const step::ExchangeFile& file);
    std::int32_t AddColour(const step::Instance& colour);
    std::int32_t AddLinetype(const step::Instance& instance);
    std::int32_t AddWidth(double width);

    Tables& m_Tables;
    InstanceSet m_Hidden;
    /// Sorted by item. Neighbours in the file are neighbours here, unlike in a hash table.
    std::vector<LayerItem> m_LayerItems;
    InstanceMap<std::int32_t> m_Colours;
    InstanceMap<std::int32_t> m_Linetypes;
    std::map<double, std::int32_t> m_UserWidths;
};

}  // namespace sxf
