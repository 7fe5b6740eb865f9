/*
 * Compares the features of each named layer with the rule entries for that layer, and reports
 * those that no entry admits. Run walks the layers, CheckLayer gathers misfits with their rule
 * messages, and ReportMisfits writes them out at the end. The comparison modes are static state of
 * CFigureInfo, so they must be set before entries are compared. Misfits hold pointers and views
 * into the drawing and the message cache, and both must stay unchanged until the report is
 * written.
 */
#include "Check/FeaturePass.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace quenfel {
namespace {

constexpr std::u16string_view kNotFoundRule =
    uR"(<NotFoundRule LayerName="{0}" LineColorNumber="{1}" LineTypeNumber="{2}" />)";

// Despite the attributes' names, {10} and {11} are names and not numbers.
constexpr std::u16string_view kNotAdjustRule =
    uR"(<NotAdjustRule LayerName="{0}" LayerNumber="{1}" FeatureName="{2}" TitleName="{3}" )"
    uR"(String="{4}" IsLineType="{5}" StartX="{6}" StartY="{7}" EndX="{8}" EndY="{9}" )"
    uR"(LineColorNumber="{10}" LineTypeNumber="{11}" RuleMessage="{12}" />)";

/// Room for a finding's numbers and short names, beyond what their placeholders take.
constexpr std::size_t kRoomForNumbers = 64;

}  // namespace

void FeaturePass::Run(const CSxfInfoBase& drawing,
                      const std::unordered_set<std::u16string_view>& not_found) {
    CFigureInfo::SetCompareAnyMode(true);
    std::optional<std::int32_t> unknown_layer;
    for (const CSxfInfoBase::LayerFigures& layer : drawing.m_FigureMap) {
        // This comes before the lookup, so an unnamed layer without features is no error.
        if (layer.number == 0 || layer.figures.empty()) continue;
        const auto named = drawing.m_IndexLayerMap.find(layer.number);
        if (named == drawing.m_IndexLayerMap.end()) {
            // The search stops here, but the exception waits until the misfits found so far are
            // reported.
            unknown_layer = layer.number;
            break;
        }
        const std::u16string& name_part = named->second;
        // The features of a geology drawing are not compared, yet its layer numbers have already
        // been looked up above. Layers reported as not found are left out, as they would only add
        // further findings.
        if (m_Settings.is_geology_drawing || not_found.contains(name_part)) continue;
        CheckLayer(layer, name_part, drawing.GetOriginalLayerName(name_part));
    }
    ReportMisfits();
    if (unknown_layer) {
        throw std::out_of_range("a feature lies on layer " + std::to_string(*unknown_layer) +
                                ", which is not among the layers being checked");
    }
    CFigureInfo::SetCompareAnyMode(false);
}

bool FeaturePass::IsColourOnly(const CFigureInfo& figure) {
    const auto& kinds = CSxfInfoBase::m_DisableTypeCheckFeatureList;
    return std::ranges::find(kinds, figure.FeatureName()) != kinds.end();
}

bool FeaturePass::IsAdmitted(const CFigureInfo& figure, const FigureList& entries) {
    constexpr std::u16string_view kSymbol = u"EXTERNALLY_DEFINED_SYMBOL";
    // Both modes depend on the feature at hand, so they are set for this one comparison and
    // cleared again before the next.
    CFigureInfo::SetCompareDisableTypeMode(IsColourOnly(figure));
    CFigureInfo::SetIsExternallyDefinedSymbol(figure.FeatureName() == kSymbol);
    const bool is_admitted = Contains(entries, figure);
    CFigureInfo::SetCompareDisableTypeMode(false);
    CFigureInfo::SetIsExternallyDefinedSymbol(false);
    return is_admitted;
}

void FeaturePass::CheckLayer(const CSxfInfoBase::LayerFigures& layer, std::u16string_view name_part,
                             std::u16string_view full_name) {
    const RuleKey key = m_Settings.MainKey(name_part);
    const FigureList& entries = m_Settings.rules.GetFigureInfos(key.text, key.separators);
    for (const CFigureInfo& figure : layer.figures) {
        if (IsAdmitted(figure, entries)) continue;
        m_Misfits.push_back({&figure, layer.number, full_name, RuleMessage(entries, figure)});
    }
}

std::u16string_view FeaturePass::RuleMessage(const FigureList& entries, const CFigureInfo& figure) {
    const bool omits_types = m_Settings.variant.omits_uncompared_line_types && IsColourOnly(figure);
    // Layers that share a list of entries share its message. The map does not move its strings
    // when it grows, so the views handed out earlier remain valid.
    std::u16string& message = m_RuleMessages[{&entries, omits_types}];
    if (!message.empty()) return message;

    const CRuleInfo& rules = m_Settings.rules;
    std::unordered_set<std::int32_t> listed;
    for (const CFigureInfo& entry : entries) {
        // Names each pair of type and colour once. Type 2 with colour 5 gives 2005, and a second
        // entry with that pair is passed over.
        if (!listed.insert(entry.Type() * 1000 + entry.Color()).second) continue;
        if (!message.empty()) message += u" 又は ";
        message += Format(omits_types ? u"線色:{0}" : u"線色:{0}　線種:{1}",
                          {rules.GetColorName(entry.Color()), rules.GetTypeName(entry.Type())});
    }
    return message;
}

void FeaturePass::ReportMisfits() {
    // Summed in 64 bits, so that many misfits cannot wrap the total where std::size_t has 32.
    std::uint64_t length = 0;
    for (const auto& [figure, layer_number, full_name, rule_message] : m_Misfits) {
        length += kNotAdjustRule.size() + kRoomForNumbers + full_name.size() +
                  figure->TitleName().size() + figure->Str().size() + rule_message.size();
    }
    m_Block.Reserve(length);

    const CRuleInfo& rules = m_Settings.rules;
    for (const auto& [figure, layer_number, full_name, rule_message] : m_Misfits) {
        // An empty message means that the layer has no entries, so there is no rule to quote and
        // the shorter finding is used.
        if (rule_message.empty()) {
            m_Block.AddFinding(kNotFoundRule, {full_name, figure->Color(), figure->Type()});
            continue;
        }
        m_Block.AddFinding(kNotAdjustRule,
                           {full_name, layer_number, figure->FeatureName(), figure->TitleName(),
                            figure->Str(), figure->IsLineType(), figure->StartX(), figure->StartY(),
                            figure->EndX(), figure->EndY(), rules.GetColorName(figure->Color()),
                            rules.GetTypeName(figure->Type()), rule_message});
    }
}

}  // namespace quenfel
