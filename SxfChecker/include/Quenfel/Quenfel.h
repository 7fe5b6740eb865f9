// Quenfel checks an SXF drawing (.p21) against drafting rules kept in spreadsheets.
//
// This header is all that a host needs. The others in this folder declare the classes that a run
// is made of. The library keeps process-wide state: it must not be entered from two threads at
// once, not even through different objects.
#pragma once

#include <string>
#include <string_view>

#include "Quenfel/Encoding.h"
#include "Quenfel/Export.h"
#include "Quenfel/SxfInfo.h"

namespace quenfel {

/// Checks a drawing. Use one object for each drawing: an object never forgets, so a second run
/// appends to the result and reports on the layers of both drawings. Nothing here throws.
class QUENFEL_API CQuenfel {
public:
    /// Reads the drawing and the rules, checks, and appends an ErrorInfo element to the result.
    ///
    /// Returns whether the run went through, NOT whether the drawing passed: that is told by the
    /// IsError element at the end. After false the result has no new IsError element, and the last
    /// line of the log gives the reason, unless the reason is that the drawing cannot be read.
    ///
    /// @param p21_file_path            The drawing. Code page 932 must have all its characters.
    /// @param rule_xml_path            The rules, an Excel 2003 XML workbook.
    /// @param rule_chishitsu_xml_path  The geology rules, which accept further layers; or empty.
    /// @param is_only_layer_check      Check layer names only, not colours and line types.
    /// @param is_chishitsu_kind        A geology drawing, whose features are not checked.
    /// @param outline_name             If it begins with 土木, 機械 or 電通, the user-defined parts
    ///                                 of layer names are checked (from outline date 201703 on).
    /// @param outline_type             Such as 土木, 機械 or 電通. With the date, it selects the
    ///                                 layout of the rule file and how layers are looked up.
    /// @param outline_date             Year and month as one decimal number, such as 201703.
    /// @param kousyu_number_str        The work-kind number, in decimal.
    /// @param zumenkind_str            The drawing kind.
    /// @param output_dump_foldername   An existing folder for the log and the dumps.
    /// @param is_no_logging            Write no files at all.
    bool Execute(std::u16string_view p21_file_path, std::u16string_view rule_xml_path,
                 std::u16string_view rule_chishitsu_xml_path, bool is_only_layer_check,
                 bool is_chishitsu_kind, std::u16string_view outline_name,
                 std::u16string_view outline_type, std::u16string_view outline_date,
                 std::u16string_view kousyu_number_str, std::u16string_view zumenkind_str,
                 std::u16string_view output_dump_foldername, bool is_no_logging) noexcept;

    /// XML, one element to a line; empty before the first check. The object owns the text.
    const std::u16string& GetCheckResult() const noexcept { return m_SxfInfo.CheckResult(); }

private:
    CSxfInfo m_SxfInfo;
};

/// Checks one given layer name instead of the drawing's. Nothing here throws.
class QUENFEL_API CTestQuenfel {
public:
    /// As CQuenfel::Execute, but writes no dumps, and returns true only if the run went through
    /// and the name gave no NotFoundLayer or OtrsWorkLayer finding.
    ///
    /// Set `is_only_layer_check`: the drawing's layers are not taken over, so without it the run
    /// fails at the first feature that lies on one.
    ///
    /// @param layer_name  The name without its first letter and hyphen: "BGD-TXT" for "D-BGD-TXT".
    bool Execute(std::u16string_view p21_file_path, std::u16string_view rule_xml_path,
                 std::u16string_view rule_chishitsu_xml_path, bool is_only_layer_check,
                 bool is_chishitsu_kind, std::u16string_view outline_name,
                 std::u16string_view outline_type, std::u16string_view outline_date,
                 std::u16string_view kousyu_number_str, std::u16string_view zumenkind_str,
                 std::u16string_view output_dump_foldername, bool is_no_logging,
                 std::u16string_view layer_name) noexcept;

    /// As CQuenfel::GetCheckResult.
    const std::u16string& GetCheckResult() const noexcept { return m_SxfInfo.CheckResult(); }

private:
    CTestSxfInfo m_SxfInfo;
};

}  // namespace quenfel
