#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Quenfel/Export.h"

namespace quenfel {

/// The code of "任意" (any). Only as a colour is it a wildcard, never as a line type.
inline constexpr std::int32_t kAnyCode = 9999;

/// A feature of a drawing, or a colour and line type that a rule allows (a rule entry).
class QUENFEL_API CFigureInfo {
public:
    /// Also switches the three comparison modes off.
    CFigureInfo();
    CFigureInfo(const CFigureInfo&) = default;
    CFigureInfo(CFigureInfo&&) = default;
    CFigureInfo& operator=(const CFigureInfo&) = default;
    CFigureInfo& operator=(CFigureInfo&&) = default;
    virtual ~CFigureInfo() = default;

    /// The record on one line, as the dumps show it.
    virtual std::u16string ToString() const;

    /// Whether this record, as a rule entry, admits the feature `target_compare`.
    virtual bool Equals(const CFigureInfo* target_compare) const;

    /// 0 if the rule entry `lhs_obj` admits the feature `rhs_obj`; -1 if it does not, or if either
    /// is null. With all modes off, both colour and line type must be equal. This is no ordering.
    virtual std::int32_t Compare(const CFigureInfo* lhs_obj, const CFigureInfo* rhs_obj) const;

    // The comparison modes are process-wide. Each takes precedence over those below it.

    /// The colour kAnyCode, on either side, matches whatever the line types.
    static void SetCompareAnyMode(bool value);
    /// Colours must be equal, and a feature of line type -1 needs an entry for solid lines.
    static void SetIsExternallyDefinedSymbol(bool value);
    /// Only colours are compared.
    static void SetCompareDisableTypeMode(bool value);

    std::int32_t Color() const { return m_Color; }
    std::int32_t Type() const { return m_Type; }
    /// The kind of feature, such as "LINE".
    const std::u16string& FeatureName() const { return m_FeatureName; }
    /// The name of the sheet or composite figure that holds the feature.
    const std::u16string& TitleName() const { return m_TitleName; }
    /// The text of a "TEXT".
    const std::u16string& Str() const { return m_Str; }
    double StartX() const { return m_StartX; }
    double StartY() const { return m_StartY; }
    double EndX() const { return m_EndX; }
    double EndY() const { return m_EndY; }
    /// Whether the feature is a "LINE", the only kind that has a start and an end.
    bool IsLineType() const { return m_IsLineType; }

    void SetColor(std::int32_t value) { m_Color = value; }
    void SetType(std::int32_t value) { m_Type = value; }
    void SetFeatureName(std::u16string value) { m_FeatureName = std::move(value); }
    void SetTitleName(std::u16string value) { m_TitleName = std::move(value); }
    void SetStr(std::u16string value) { m_Str = std::move(value); }
    void SetStartX(double value) { m_StartX = value; }
    void SetStartY(double value) { m_StartY = value; }
    void SetEndX(double value) { m_EndX = value; }
    void SetEndY(double value) { m_EndY = value; }
    void SetIsLineType(bool value) { m_IsLineType = value; }

private:
    static bool Admits(const CFigureInfo& entry, const CFigureInfo& feature);

    std::int32_t m_Color = 0;
    std::int32_t m_Type = 0;
    std::u16string m_FeatureName;
    std::u16string m_TitleName;
    std::u16string m_Str;
    double m_StartX = 0;
    double m_StartY = 0;
    double m_EndX = 0;
    double m_EndY = 0;
    bool m_IsLineType = false;

    static bool m_IsCompareAnyMode;
    static bool m_IsDisableTypeMode;
    static bool m_IsExternallyDefinedSymbol;
};

using FigureList = std::vector<CFigureInfo>;

/// Whether any of `entries` admits `feature` under the current modes.
QUENFEL_API bool Contains(const FigureList& entries, const CFigureInfo& feature);

}  // namespace quenfel
