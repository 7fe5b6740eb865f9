// The checkers. A layer's full name, such as "D-BGD-TXT-note", is a letter, a hyphen and the name
// part. From its second hyphen on ("-note"), the name part is user-defined.
//
// Errors are thrown as std::exception, with a message in UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Quenfel/Export.h"
#include "Quenfel/FigureInfo.h"
#include "Quenfel/NativeSXF.h"
#include "Quenfel/RuleInfo.h"

namespace quenfel {

struct CheckSettings;

/// What CSxfInfo and CTestSxfInfo have in common: a copy of the layers and features to check, and
/// the result text. Neither is ever cleared.
class QUENFEL_API CSxfInfoBase {
public:
    const std::u16string& CheckResult() const noexcept { return m_CheckResult; }

    /// The full name of the first layer with this name part. Throws if there is none.
    const std::u16string& GetOriginalLayerName(std::u16string_view layer_name) const;

    /// The length of a user-defined part, in which a full-width character counts 2.
    static std::int32_t CheckUserdefinitionByte(std::u16string_view user_definition);

    /// Whether a user-defined part is empty, or "-" followed by allowed characters only.
    static bool CheckUserdefinitionString(std::u16string_view user_definition);

    /// Writes the features of each layer to a text file. A failure is not reported.
    void Dump(std::u16string_view output_filename) const;

protected:
    void SetP21FilePath(std::u16string_view path) { m_P21FilePath = path; }
    void AddLayer(std::int32_t number, const std::u16string& name_part,
                  std::u16string_view full_name);
    void ForgetLayerNames();
    void TakeFigures(const SFigInfoMap& sfig_infos);

    /// Appends one block to the result. Returns whether the layer names were accepted.
    bool Check(const CheckSettings& settings);

private:
    friend class LayerPass;
    friend class FeaturePass;

    struct LayerFigures {
        std::int32_t number;
        FigureList figures;
    };

    /// The kinds of feature whose line type is not compared.
    static constexpr std::array<std::u16string_view, 6> m_DisableTypeCheckFeatureList{
        u"TEXT",
        u"POINT_MARKER",
        u"FILL_AREA_STYLE_HATCHING",
        u"EXTERNALLY_DEFINED_HATCH",
        u"FILL_AREA_STYLE_COLOUR",
        u"FILL_AREA_STYLE_TILES",
    };

    std::unordered_map<std::u16string, std::int32_t> m_LayerIndexMap;  ///< name part to number
    std::unordered_map<std::int32_t, std::u16string> m_IndexLayerMap;  ///< number to name part
    std::vector<std::u16string> m_LayerNames;  ///< the name parts, each once, as first met
    std::unordered_map<std::u16string, std::u16string> m_LayerOriginalNameMap;
    std::vector<LayerFigures> m_FigureMap;                         ///< as first met
    std::unordered_map<std::int32_t, std::size_t> m_FigurePlaces;  ///< number to place in it
    std::u16string m_P21FilePath;
    std::u16string m_CheckResult;
};

/// Checks the layers and features of a drawing.
class QUENFEL_API CSxfInfo : public CSxfInfoBase {
public:
    /// Copies the layer names and the features that have a line type. Returns true.
    bool SetInfo(std::u16string_view p21_filepath, const LayerMap& layers,
                 const SFigInfoMap& sfig_infos);

    /// Appends an ErrorInfo element to the result, and returns true. `rule_chishitsu_info` may be
    /// null; the other arguments are those of CQuenfel::Execute, but the last two change places.
    ///
    /// Throws, having appended nothing, if the date or the work-kind number is no decimal number.
    /// Throws, leaving the element open, if a feature lies on an unknown layer number or the
    /// result outgrows 256 MiB.
    bool CheckInfo(CRuleInfo& rule_info, const CRuleInfo* rule_chishitsu_info,
                   bool is_only_layer_check, bool is_chishitsu_kind,
                   std::u16string_view outline_name, std::u16string_view outline_type,
                   std::u16string_view outline_date, std::u16string_view zumenkind_str,
                   std::u16string_view kousyu_number_str);
};

/// Checks one given layer name.
class QUENFEL_API CTestSxfInfo : public CSxfInfoBase {
public:
    /// Makes the name part `layer_name` the only layer, with number 0 and the letter C, and copies
    /// the features. Returns true; throws if the work-kind number is no decimal number.
    bool SetInfo(std::u16string_view p21_filepath, const LayerMap& layers,
                 const SFigInfoMap& sfig_infos, std::u16string_view outline_type,
                 std::u16string_view kousyu_number_str, std::u16string_view layer_name);

    /// As CSxfInfo::CheckInfo, but returns false after a NotFoundLayer or OtrsWorkLayer finding.
    bool CheckInfo(CRuleInfo& rule_info, const CRuleInfo* rule_chishitsu_info,
                   bool is_only_layer_check, bool is_chishitsu_kind,
                   std::u16string_view outline_name, std::u16string_view outline_type,
                   std::u16string_view outline_date, std::u16string_view zumenkind_str,
                   std::u16string_view kousyu_number_str);
};

}  // namespace quenfel
