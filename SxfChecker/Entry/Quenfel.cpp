/*
 * Holds the two public entry points, which differ in what they log, whether they dump, and which
 * information object they fill and check. Each Execute packs its arguments into a run object on
 * the stack and leaves the work to Run::Execute. Run then calls back into the overrides here:
 * LogSubject when there is a log, TakeOver once the drawing is read, and Check when the rules are
 * loaded. The information object belongs to the entry class and is only referred to by the run.
 */
#include "Quenfel/Quenfel.h"

#include "Entry/Run.h"

namespace quenfel {
namespace {

// Checks a whole drawing against the rules, with dumps of the drawing and the rules if a log is
// kept.
class DrawingRun final : public Run {
public:
    DrawingRun(const RunArguments& arguments, CSxfInfo& sxf_info)
        : Run(arguments), m_SxfInfo(sxf_info) {}

private:
    void LogSubject(TextFile& log) const override {
        log.WriteLine(u"p21_file_path={0}", {Arguments().p21_file_path});
        log.WriteLine(u"rule_xml_path={0}", {Arguments().rule_xml_path});
        log.WriteLine(u"rule_chishitsu_xml_path={0}", {Arguments().rule_chishitsu_xml_path});
    }

    bool WritesDumps() const override { return true; }

    // Has to come before Check, which works on what SetInfo was given here.
    void TakeOver(const CNativeSXF& drawing) override {
        m_SxfInfo.SetInfo(Arguments().p21_file_path, drawing.GetLayers(), drawing.GetSFigInfos());
    }

    bool Check(CRuleInfo& rules, const CRuleInfo* geology_rules) override {
        return CheckWith(m_SxfInfo, rules, geology_rules);
    }

    CSxfInfo& m_SxfInfo;
};

// Checks with a single layer name supplied by the caller. The name is kept as a view, so the
// caller's string must last as long as the run.
class OneLayerRun final : public Run {
public:
    OneLayerRun(const RunArguments& arguments, CTestSxfInfo& sxf_info,
                std::u16string_view layer_name)
        : Run(arguments), m_SxfInfo(sxf_info), m_LayerName(layer_name) {}

private:
    void LogSubject(TextFile& log) const override {
        log.WriteLine(u"layer_name={0}", {m_LayerName});
    }

    // Without dumps the log also lacks the line with the base name and the dump folder, which
    // ReadDrawing writes along with them.
    bool WritesDumps() const override { return false; }

    void TakeOver(const CNativeSXF& drawing) override {
        m_SxfInfo.SetInfo(Arguments().p21_file_path, drawing.GetLayers(), drawing.GetSFigInfos(),
                          Arguments().outline_type, Arguments().kousyu_number_str, m_LayerName);
    }

    bool Check(CRuleInfo& rules, const CRuleInfo* geology_rules) override {
        return CheckWith(m_SxfInfo, rules, geology_rules);
    }

    CTestSxfInfo& m_SxfInfo;
    std::u16string_view m_LayerName;
};

}  // namespace

bool CQuenfel::Execute(std::u16string_view p21_file_path, std::u16string_view rule_xml_path,
                       std::u16string_view rule_chishitsu_xml_path, bool is_only_layer_check,
                       bool is_chishitsu_kind, std::u16string_view outline_name,
                       std::u16string_view outline_type, std::u16string_view outline_date,
                       std::u16string_view kousyu_number_str, std::u16string_view zumenkind_str,
                       std::u16string_view output_dump_foldername, bool is_no_logging) noexcept {
    // The braces fill RunArguments by position. Most members are string views, so two swapped
    // arguments would still compile; the order has to follow the struct.
    DrawingRun run({p21_file_path, rule_xml_path, rule_chishitsu_xml_path, is_only_layer_check,
                    is_chishitsu_kind, outline_name, outline_type, outline_date, kousyu_number_str,
                    zumenkind_str, output_dump_foldername, is_no_logging},
                   m_SxfInfo);
    return run.Execute();
}

bool CTestQuenfel::Execute(std::u16string_view p21_file_path, std::u16string_view rule_xml_path,
                           std::u16string_view rule_chishitsu_xml_path, bool is_only_layer_check,
                           bool is_chishitsu_kind, std::u16string_view outline_name,
                           std::u16string_view outline_type, std::u16string_view outline_date,
                           std::u16string_view kousyu_number_str, std::u16string_view zumenkind_str,
                           std::u16string_view output_dump_foldername, bool is_no_logging,
                           std::u16string_view layer_name) noexcept {
    // The same positional order as in CQuenfel::Execute, with the layer name passed beside the
    // struct because Run has no use for it.
    OneLayerRun run({p21_file_path, rule_xml_path, rule_chishitsu_xml_path, is_only_layer_check,
                     is_chishitsu_kind, outline_name, outline_type, outline_date, kousyu_number_str,
                     zumenkind_str, output_dump_foldername, is_no_logging},
                    m_SxfInfo, layer_name);
    return run.Execute();
}

}  // namespace quenfel
