#pragma once

#include <string_view>
#include <unordered_set>

#include "Check/CheckSettings.h"
#include "Check/ResultBlock.h"
#include "Quenfel/SxfInfo.h"

namespace quenfel {

/// Checks that the rules know each layer, and that its name is well formed.
class LayerPass {
public:
    struct Outcome {
        /// The name parts that were reported as NotFoundLayer.
        std::unordered_set<std::u16string_view> not_found;
        /// The verdict of the one-layer check, which overlooks the milder findings.
        bool is_accepted = true;
    };

    LayerPass(const CheckSettings& settings, ResultBlock& block)
        : m_Settings(settings), m_Block(block) {}

    Outcome Run(const CSxfInfoBase& drawing);

private:
    struct Layer {
        std::u16string_view name_part;
        std::u16string_view full_name;
    };

    void CheckLayer(const Layer& layer);
    bool IsGeologyLayer(const Layer& layer) const;
    void ReportNotFound(const Layer& layer);
    void CheckNameForm(const Layer& layer);
    void CheckUserDefinedPart(const Layer& layer);
    void Reject(std::u16string_view format, FormatValues values);

    const CheckSettings& m_Settings;
    ResultBlock& m_Block;
    Outcome m_Outcome;
};

}  // namespace quenfel
