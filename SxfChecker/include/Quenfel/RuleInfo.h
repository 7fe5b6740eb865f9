#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Quenfel/Export.h"
#include "Quenfel/FigureInfo.h"

namespace quenfel {

/// The rules of one rule file: the layers that it knows, each under a key such as "12-PL-BGD-TXT"
/// or "BGD-TXT", and the colours and line types that it allows on each.
///
/// An expansion key, which ends in "n", also stands for the keys with 1 to 9 or A to Z in that
/// place. A lookup first cuts the name before its `substring_num`-th hyphen, "-" or "－".
class QUENFEL_API CRuleInfo {
public:
    CRuleInfo();

    /// Adds the rules of a workbook. `is_chishitsu_kind` says that it holds the geology rules.
    /// Returns false, with a LoadError, if the file cannot be read or is not well-formed XML, or
    /// if the date is no decimal number. A workbook without rules is no error.
    bool SetInfo(std::u16string_view target_xml_filename, std::u16string_view target_outline_type,
                 std::u16string_view target_outline_date,
                 std::u16string_view target_kousyu_number_str, bool is_chishitsu_kind);

    /// The file and the reason, in UTF-8, if the last SetInfo failed; else empty.
    const std::string& LoadError() const { return m_LoadError; }

    /// Whether the rules list this very key.
    bool IsExistLayerName(std::u16string_view target_layer_name, std::int32_t substring_num) const;

    /// Whether an expansion key stands for this key. If so, GetFigureInfos finds it from now on.
    bool ExpandCheck(std::u16string_view target_layer_name, std::int32_t substring_num);

    /// Lists every key that an expansion key stands for. Returns true.
    bool ExpandRule();

    /// The rule entries of a key; none for an unknown one. The object owns the list.
    const FigureList& GetFigureInfos(std::u16string_view layer_name,
                                     std::int32_t substring_num) const;

    /// The Japanese names that rule files use; empty for a code that has none.
    std::u16string_view GetColorName(std::int32_t color_code) const;
    std::u16string_view GetTypeName(std::int32_t type_code) const;

    /// Writes the rules to a text file. A failure is not reported.
    void Dump(std::u16string_view output_filename) const;

    /// The cut that the lookups make. A key with fewer hyphens stays whole.
    static std::u16string_view GetLayerKey(std::u16string_view key, std::int32_t substring_num);

private:
    /// An expansion key shares its list with the keys that it stands for.
    using FigureMap = std::map<std::u16string, std::shared_ptr<FigureList>, std::less<>>;

    void AddLayerName(const std::u16string& key);
    void AddEntry(const std::u16string& key, std::int32_t color_code, std::int32_t type_code);

    std::vector<std::u16string> m_LayerNames;
    std::unordered_set<std::u16string> m_LayerNameSet;
    FigureMap m_FigureMap;
    FigureMap m_FigureExpandMap;
    std::unordered_map<std::u16string_view, std::int32_t> m_ColorNameCodeMap;
    std::unordered_map<std::u16string_view, std::int32_t> m_TypeNameCodeMap;
    std::unordered_map<std::int32_t, std::u16string_view> m_ColorCodeNameMap;
    std::unordered_map<std::int32_t, std::u16string_view> m_TypeCodeNameMap;
    std::string m_LoadError;
};

}  // namespace quenfel
