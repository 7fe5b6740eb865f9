/*
 * Decides whether a rule's entry admits a drawing's feature by colour and line type. Equals and
 * Compare lead to Admits, whose strictness depends on three static modes shared by all objects.
 */
#include "Quenfel/FigureInfo.h"

#include <algorithm>

#include "Text/Format.h"

namespace quenfel {
namespace {

constexpr std::int32_t kSolidLine = 1;
constexpr std::int32_t kSolidSymbol = -1;

}  // namespace

bool CFigureInfo::m_IsCompareAnyMode = false;
bool CFigureInfo::m_IsDisableTypeMode = false;
bool CFigureInfo::m_IsExternallyDefinedSymbol = false;

// Constructing any entry this way switches the modes off for everyone, so they have to be set
// after the last construction and before comparing.
CFigureInfo::CFigureInfo() {
    m_IsCompareAnyMode = false;
    m_IsDisableTypeMode = false;
    m_IsExternallyDefinedSymbol = false;
}

std::u16string CFigureInfo::ToString() const {
    return Format(
        u"[Color:{0} Type:{1} FeatureName:{2} TitleName:{3} Str:{4} "
        u"StartX:{5} StartY:{6} EndX:{7} EndY:{8}]",
        {m_Color, m_Type, m_FeatureName, m_TitleName, m_Str, m_StartX, m_StartY, m_EndX, m_EndY});
}

bool CFigureInfo::Equals(const CFigureInfo* target_compare) const {
    return Compare(this, target_compare) == 0;
}

// Gives 0 for a match and -1 otherwise, null included; it is no ordering. The rule's entry belongs
// on the left.
std::int32_t CFigureInfo::Compare(const CFigureInfo* lhs_obj, const CFigureInfo* rhs_obj) const {
    return lhs_obj != nullptr && rhs_obj != nullptr && Admits(*lhs_obj, *rhs_obj) ? 0 : -1;
}

void CFigureInfo::SetCompareAnyMode(bool value) {
    m_IsCompareAnyMode = value;
}

void CFigureInfo::SetIsExternallyDefinedSymbol(bool value) {
    m_IsExternallyDefinedSymbol = value;
}

void CFigureInfo::SetCompareDisableTypeMode(bool value) {
    m_IsDisableTypeMode = value;
}

bool CFigureInfo::Admits(const CFigureInfo& entry, const CFigureInfo& feature) {
    if (m_IsCompareAnyMode && (entry.m_Color == kAnyCode || feature.m_Color == kAnyCode)) {
        return true;
    }
    if (entry.m_Color != feature.m_Color) return false;
    // For symbols the type holds the colour flag. With equal colours, type -1 needs an entry of
    // type 1, while type 0 passes with any entry.
    if (m_IsExternallyDefinedSymbol) {
        return feature.m_Type != kSolidSymbol || entry.m_Type == kSolidLine;
    }
    return m_IsDisableTypeMode || entry.m_Type == feature.m_Type;
}

bool Contains(const FigureList& entries, const CFigureInfo& feature) {
    return std::ranges::any_of(entries,
                               [&](const CFigureInfo& entry) { return entry.Equals(&feature); });
}

}  // namespace quenfel
