#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Quenfel/NativeSXF.h"
#include "Quenfel/RuleInfo.h"
#include "Text/TextFile.h"

namespace quenfel {

/// See CQuenfel::Execute.
struct RunArguments {
    std::u16string_view p21_file_path;
    std::u16string_view rule_xml_path;
    std::u16string_view rule_chishitsu_xml_path;
    bool is_only_layer_check;
    bool is_chishitsu_kind;
    std::u16string_view outline_name;
    std::u16string_view outline_type;
    std::u16string_view outline_date;
    std::u16string_view kousyu_number_str;
    std::u16string_view zumenkind_str;
    std::u16string_view output_dump_foldername;
    bool is_no_logging;
};

/// One call of Execute, from opening the log to the check. The virtual functions are all that the
/// two entry classes do differently.
class Run {
public:
    explicit Run(const RunArguments& arguments) : m_Arguments(arguments) {}
    virtual ~Run() = default;

    /// The result of the check, or false if the run did not get through it.
    bool Execute() noexcept;

protected:
    const RunArguments& Arguments() const { return m_Arguments; }

    template <class SxfInfo>
    bool CheckWith(SxfInfo& sxf_info, CRuleInfo& rules, const CRuleInfo* geology_rules) const {
        const RunArguments& a = m_Arguments;
        return sxf_info.CheckInfo(rules, geology_rules, a.is_only_layer_check, a.is_chishitsu_kind,
                                  a.outline_name, a.outline_type, a.outline_date, a.zumenkind_str,
                                  a.kousyu_number_str);
    }

private:
    virtual void LogSubject(TextFile& log) const = 0;
    virtual bool WritesDumps() const = 0;
    virtual void TakeOver(const CNativeSXF& drawing) = 0;
    virtual bool Check(CRuleInfo& rules, const CRuleInfo* geology_rules) = 0;

    bool Steps();
    void OpenLog();
    void LogError(std::string_view message) noexcept;
    bool ReadDrawing();
    CRuleInfo LoadRules(std::u16string_view path, bool is_geology,
                        std::u16string_view dump_suffix) const;
    bool IsDumping() const { return m_Log && WritesDumps(); }
    std::u16string OutputPath(std::u16string_view prefix, std::u16string_view suffix) const;

    RunArguments m_Arguments;
    std::optional<TextFile> m_Log;
};

}  // namespace quenfel
