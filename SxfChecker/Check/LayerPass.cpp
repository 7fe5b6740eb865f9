#include "Check/LayerPass.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quenfel {
namespace {

/// The stages of a project: survey, design, construction, maintenance.
constexpr std::u16string_view kStageLetters = u"SDCM";

/// The work kinds for which the geology rules count, under the newer outlines.
struct GeologyWorkKinds {
    std::u16string_view outline_type;
    std::int32_t first, last;
};

constexpr std::array kGeologyWorkKinds{
    GeologyWorkKinds{kCivil, 11, 13},
    GeologyWorkKinds{kMechanical, 11, 11},
    GeologyWorkKinds{kTelecom, 25, 25},
};

/// How long a user-defined part may be, by how the outline's name begins.
struct UserDefinedLimit {
    std::u16string_view outline_prefix;
    std::int32_t max_bytes;
};

constexpr std::array kUserDefinedLimits{
    UserDefinedLimit{kCivil, 246},
    UserDefinedLimit{kMechanical, 246},
    UserDefinedLimit{kTelecom, 245},
};

}  // namespace

LayerPass::Outcome LayerPass::Run(const CSxfInfoBase& drawing) {
    for (const std::u16string& name_part : drawing.m_LayerNames) {
        CheckLayer({name_part, drawing.GetOriginalLayerName(name_part)});
    }
    return std::move(m_Outcome);
}

void LayerPass::CheckLayer(const Layer& layer) {
    const RuleKey key = m_Settings.MainKey(layer.name_part);
    if (!m_Settings.rules.IsExistLayerName(key.text, key.separators)) {
        if (IsGeologyLayer(layer)) return;
        if (!m_Settings.rules.ExpandCheck(key.text, key.separators)) {
            ReportNotFound(layer);
        } else if (m_Settings.variant.trusts_expanded_names) {
            return;
        }
    }
    CheckNameForm(layer);
    CheckUserDefinedPart(layer);
}

bool LayerPass::IsGeologyLayer(const Layer& layer) const {
    if (m_Settings.geology_rules == nullptr) return false;
    // Ordinary geology rows have long keys and so never match this. Kept: it errs toward a finding.
    RuleKey key = CheckSettings::ShortKey(layer.name_part);
    for (const auto& [outline_type, first, last] : kGeologyWorkKinds) {
        if (!m_Settings.IsNewer(outline_type)) continue;
        if (m_Settings.work_kind < first || m_Settings.work_kind > last) return false;
        key = m_Settings.LongKey(layer.name_part);
    }
    return m_Settings.geology_rules->IsExistLayerName(key.text, key.separators);
}

void LayerPass::ReportNotFound(const Layer& layer) {
    const bool has_long_form =
        HasLongKeys(m_Settings.outline_type, m_Settings.outline_date) ||
        (m_Settings.variant.has_long_form_for_telecom && m_Settings.IsNewer(kTelecom));
    // The text after the element is odd, but hosts may parse it.
    Reject(has_long_form ? uR"(<NotFoundLayer LayerName="{0}" /> \{1}\{2}\{3})"
                         : uR"(<NotFoundLayer LayerName="{0}" />)",
           {layer.full_name, m_Settings.outline_type, m_Settings.work_kind_text,
            m_Settings.drawing_kind});
    m_Outcome.not_found.insert(layer.name_part);
}

void LayerPass::CheckNameForm(const Layer& layer) {
    const auto& [name_part, full_name] = layer;
    if (!full_name.empty() && kStageLetters.find(full_name.front()) == std::u16string_view::npos) {
        Reject(uR"(<InvalidLayer LayerName="{0}" CheckType="1" />)", {full_name});
    }
    for (const std::u16string_view scratch : {u"OTRS", u"WORK"}) {
        if (name_part.starts_with(scratch)) {
            Reject(uR"(<OtrsWorkLayer LayerName="{0}" Value="{1}" />)", {full_name, scratch});
        }
    }
    if (full_name.starts_with(u'C') && name_part.starts_with(u"ORD")) {
        m_Block.AddFinding(uR"(<IsOrderLayer LayerName="{0}" />)", {full_name});
    }
}

void LayerPass::CheckUserDefinedPart(const Layer& layer) {
    // It is the outline's name that counts here, not its type.
    const auto limit = std::ranges::find_if(kUserDefinedLimits, [&](const UserDefinedLimit& row) {
        return m_Settings.outline_name.starts_with(row.outline_prefix);
    });
    if (limit == kUserDefinedLimits.end() || m_Settings.outline_date < kNewerEditions) return;

    const std::u16string_view user_defined =
        layer.name_part.substr(CRuleInfo::GetLayerKey(layer.name_part, 2).size());
    if (CSxfInfoBase::CheckUserdefinitionByte(user_defined) > limit->max_bytes) {
        m_Block.AddFinding(uR"(<InvalidUserDefinedLong LayerName="{0}" />)", {layer.full_name});
    }
    if (!CSxfInfoBase::CheckUserdefinitionString(user_defined)) {
        // Hosts may rely on the two blanks.
        m_Block.AddFinding(uR"(<InvalidUserDefinedProhibited LayerName="{0}"  />)",
                           {layer.full_name});
    }
}

void LayerPass::Reject(std::u16string_view format, FormatValues values) {
    m_Block.AddFinding(format, values);
    m_Outcome.is_accepted = false;
}

}  // namespace quenfel
