#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Check/CheckSettings.h"
#include "Check/ResultBlock.h"
#include "Quenfel/SxfInfo.h"

namespace quenfel {

/// Checks the colour and line type of each feature against the main rules of its layer.
class FeaturePass {
public:
    FeaturePass(const CheckSettings& settings, ResultBlock& block)
        : m_Settings(settings), m_Block(block) {}

    /// Passes over the layers whose name parts are in `not_found`.
    void Run(const CSxfInfoBase& drawing, const std::unordered_set<std::u16string_view>& not_found);

private:
    /// A feature that no entry of its layer admits.
    struct Misfit {
        const CFigureInfo* figure;
        std::int32_t layer_number;
        std::u16string_view full_name;
        /// Empty if the layer has no entries.
        std::u16string_view rule_message;
    };

    static bool IsColourOnly(const CFigureInfo& figure);
    static bool IsAdmitted(const CFigureInfo& figure, const FigureList& entries);

    void CheckLayer(const CSxfInfoBase::LayerFigures& layer, std::u16string_view name_part,
                    std::u16string_view full_name);
    std::u16string_view RuleMessage(const FigureList& entries, const CFigureInfo& figure);
    void ReportMisfits();

    const CheckSettings& m_Settings;
    ResultBlock& m_Block;
    /// Gathered first, so that the result text can be sized once.
    std::vector<Misfit> m_Misfits;
    /// By list of entries, and by whether the line types are left out.
    std::map<std::pair<const FigureList*, bool>, std::u16string> m_RuleMessages;
};

}  // namespace quenfel
