/*
 * Carries out one check from start to end. Execute wraps Steps, which opens the log, reads the
 * drawing, loads the rules and calls the derived class's Check. Failures below travel as
 * exceptions or as false, and Execute turns both into false, writing the text of an exception to
 * the log if there is one.
 */
#include "Entry/Run.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>

#include "Platform/Cp932.h"
#include "Platform/File.h"
#include "Platform/Utf8.h"
#include "Text/Parse.h"

namespace quenfel {
namespace {

// SetInfo keeps its failure as a message; thrown from here, it reaches the log through Execute.
void RequireLoaded(const CRuleInfo& rules) {
    if (!rules.LoadError().empty()) throw std::runtime_error(rules.LoadError());
}

}  // namespace

// What the steps throw has to derive from std::exception, since anything else would run into
// noexcept and end the process.
bool Run::Execute() noexcept {
    try {
        return Steps();
    } catch (const std::bad_alloc&) {
        LogError("out of memory");
    } catch (const std::exception& error) {
        LogError(error.what());
    }
    return false;
}

bool Run::Steps() {
    if (!m_Arguments.is_no_logging) OpenLog();
    if (!ReadDrawing()) return false;

    CRuleInfo rules = LoadRules(m_Arguments.rule_xml_path, false, u"_RuleInfo.txt");
    std::optional<CRuleInfo> geology_rules;
    // An empty path means that there are no geology rules, and Check then gets a null pointer.
    if (const std::u16string_view path = m_Arguments.rule_chishitsu_xml_path; !path.empty()) {
        geology_rules = LoadRules(path, true, u"_rule_chishitsu_info.txt");
    }
    // Only now, so that both dumps are there for whoever looks into the failure.
    RequireLoaded(rules);
    if (geology_rules) RequireLoaded(*geology_rules);

    return Check(rules, geology_rules ? &*geology_rules : nullptr);
}

void Run::OpenLog() {
    const RunArguments& a = m_Arguments;
    m_Log.emplace(OutputPath(u"quenfel_", u"_log.txt"));
    LogSubject(*m_Log);
    m_Log->WriteLine(
        u"kousyu_number_str={0} zumenkind_str={1} outline_name={2} outline_type={3} "
        u"outline_date={4} is_only_layer_check={5} is_chishitsu_kind={6}",
        {a.kousyu_number_str, a.zumenkind_str, a.outline_name, a.outline_type, a.outline_date,
         a.is_only_layer_check, a.is_chishitsu_kind});
    m_Log->Flush();
}

void Run::LogError(std::string_view message) noexcept {
    if (!m_Log) return;
    IgnoreFailure([&] {
        std::u16string line = platform::FromUtf8(message);
        // Keeps an error on one line of the log, whatever breaks its text contains.
        std::ranges::replace_if(
            line, [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
        m_Log->WriteLine(u"{0}", {line});
    });
}

bool Run::ReadDrawing() {
    // With "?" or a look-alike in place of a character, a path could name another file.
    const std::optional<std::string> path = platform::ToExactCp932(m_Arguments.p21_file_path);
    CNativeSXF drawing;
    if (!path || !drawing.ReadSXF(*path)) return false;

    // This refuses forbidden characters in the path, whether anything is written or not.
    const std::u16string_view base_name = BaseName(m_Arguments.p21_file_path);
    // IsDumping implies an open log, which the writes to m_Log below depend on. If the dump path
    // has no exact CP932 form, only the dump is left out.
    if (IsDumping()) {
        if (const auto dump_path = platform::ToExactCp932(OutputPath(u"dump_", u"_p21.txt"))) {
            drawing.Dump(*dump_path);
        }
        m_Log->WriteLine(u"p21_file_basename={0} output_dump_foldername={1}",
                         {base_name, m_Arguments.output_dump_foldername});
        m_Log->Flush();
    }
    // The drawing ends with this method, so a run has to take what its check needs now.
    TakeOver(drawing);
    return true;
}

CRuleInfo Run::LoadRules(std::u16string_view path, bool is_geology,
                         std::u16string_view dump_suffix) const {
    CRuleInfo rules;
    // The result is not looked at here, so rules that failed to load are dumped as well; Steps
    // asks for the error later.
    rules.SetInfo(path, m_Arguments.outline_type, m_Arguments.outline_date,
                  m_Arguments.kousyu_number_str, is_geology);
    if (IsDumping()) rules.Dump(OutputPath(u"dump_", dump_suffix));
    return rules;
}

// For a base name D001, the prefix "dump_" and the suffix "_p21.txt" give dump_D001_p21.txt in the
// output folder.
std::u16string Run::OutputPath(std::u16string_view prefix, std::u16string_view suffix) const {
    std::u16string path(m_Arguments.output_dump_foldername);
    path += platform::kPathSeparator;
    return path.append(prefix).append(BaseName(m_Arguments.p21_file_path)).append(suffix);
}

}  // namespace quenfel
