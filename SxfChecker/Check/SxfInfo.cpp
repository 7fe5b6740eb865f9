/*
 * Holds the layers and features of a drawing, runs the checks on them and collects the result
 * text. SetInfo converts the Shift-JIS input and fills the name maps and the figure lists, so it
 * has to come before CheckInfo. CheckInfo packs its arguments into CheckSettings and hands them to
 * the shared Check, which runs the layer pass and then, unless just layers are wanted, the feature
 * pass. CSxfInfo takes its layers from the drawing, while CTestSxfInfo checks one given name and
 * returns the verdict on it.
 */
#include "Quenfel/SxfInfo.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Check/Characters.h"
#include "Check/CheckSettings.h"
#include "Check/FeaturePass.h"
#include "Check/LayerPass.h"
#include "Check/ResultBlock.h"
#include "Quenfel/Encoding.h"
#include "Rules/Outline.h"
#include "Text/Parse.h"
#include "Text/TextFile.h"

namespace quenfel {
namespace {

/// The stage letter and its hyphen. They are dropped whatever they are.
constexpr std::size_t kPrefixLength = 2;

// The end points are copied for "LINE" alone, and other features keep the defaults of CFigureInfo.
// The name is compared before conversion, as its raw bytes.
CFigureInfo ToFigure(const SFigInfo& info) {
    CFigureInfo figure;
    figure.SetColor(info.color);
    figure.SetType(info.type);
    figure.SetFeatureName(ToSystemString(info.feature_name, Encoding::ShiftJis));
    figure.SetTitleName(ToSystemString(info.title_name, Encoding::ShiftJis));
    figure.SetStr(ToSystemString(info.str, Encoding::ShiftJis));
    if (info.feature_name == "LINE") {
        figure.SetIsLineType(true);
        figure.SetStartX(info.start_x);
        figure.SetStartY(info.start_y);
        figure.SetEndX(info.end_x);
        figure.SetEndY(info.end_y);
    }
    return figure;
}

std::int32_t ParseWorkKind(std::u16string_view text) {
    return ParseInteger(text, "the work-kind number");
}

// Used by the dump, which must also cope with features on a layer that has no name.
// GetOriginalLayerName would throw there.
template <class Map>
std::u16string TextOrEmpty(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? u"" : found->second;
}

}  // namespace

const std::u16string& CSxfInfoBase::GetOriginalLayerName(std::u16string_view layer_name) const {
    const auto found = m_LayerOriginalNameMap.find(std::u16string(layer_name));
    if (found == m_LayerOriginalNameMap.end()) {
        throw std::out_of_range("no layer has the name " + ToStdString(layer_name, Encoding::Utf8));
    }
    return found->second;
}

// Counts by character class and does no encoding: "-A電" gives 1 + 1 + 2 = 4.
std::int32_t CSxfInfoBase::CheckUserdefinitionByte(std::u16string_view user_definition) {
    std::int32_t bytes = 0;
    for (const char16_t c : user_definition) bytes += IsSingleByte(c) ? 1 : 2;
    return bytes;
}

// An empty part is fine; any other must begin with a hyphen. That hyphen is left out of the
// search, since IsProhibited would refuse it: "-AB" passes, but "-A-B" fails at the second one.
bool CSxfInfoBase::CheckUserdefinitionString(std::u16string_view user_definition) {
    return user_definition.empty() ||
           (user_definition.front() == u'-' &&
            std::ranges::none_of(user_definition.substr(1), IsProhibited));
}

void CSxfInfoBase::Dump(std::u16string_view output_filename) const {
    IgnoreFailure([&] {
        TextFile file(output_filename);
        file.WriteLine(u"Dump(SXF情報クラス)");
        for (const auto& [number, figures] : m_FigureMap) {
            const std::u16string name_part = TextOrEmpty(m_IndexLayerMap, number);
            const std::u16string full_name = TextOrEmpty(m_LayerOriginalNameMap, name_part);
            for (const CFigureInfo& figure : figures) {
                file.WriteLine(u"key:{0} layer_name:{1} org_layer_name:{2} figure_info:{3}",
                               {number, name_part, full_name, figure.ToString()});
            }
            file.WriteLine();
        }
    });
}

// Layers may differ in the prefix alone. After "C-X" and "D-X", the name part "X" is listed once
// and keeps "C-X" as its full name. Both numbers lead to "X", while "X" leads to the number added
// last.
void CSxfInfoBase::AddLayer(std::int32_t number, const std::u16string& name_part,
                            std::u16string_view full_name) {
    if (!m_LayerOriginalNameMap.contains(name_part)) {
        m_LayerNames.push_back(name_part);
        try {
            m_LayerOriginalNameMap.emplace(name_part, full_name);
        } catch (...) {
            m_LayerNames.pop_back();  // the two must stay in step for the object's next run
            throw;
        }
    }
    m_LayerIndexMap.insert_or_assign(name_part, number);
    m_IndexLayerMap.insert_or_assign(number, name_part);
}

void CSxfInfoBase::TakeFigures(const SFigInfoMap& sfig_infos) {
    for (const auto& [number, infos] : sfig_infos) {
        FigureList figures;
        figures.reserve(infos.size());
        for (const SFigInfo& info : infos) {
            // Features of type 0 are dropped here, so no check sees them.
            if (info.type != 0) figures.push_back(ToFigure(info));
        }
        // m_FigurePlaces gives the index of each number in m_FigureMap. A number that comes again
        // keeps its place in the order, and its new features replace the old ones.
        if (!m_FigurePlaces.contains(number)) {
            m_FigureMap.push_back({number, {}});
            m_FigurePlaces.emplace(number, m_FigureMap.size() - 1);
        }
        m_FigureMap[m_FigurePlaces.at(number)].figures = std::move(figures);
    }
}

// AddLayer looks in the map to decide whether to extend the list, so the two must be emptied
// together. With the map left filled, a repeated name would not get back into the list.
void CSxfInfoBase::ForgetLayerNames() {
    m_LayerNames.clear();
    m_LayerOriginalNameMap.clear();
}

bool CSxfInfoBase::Check(const CheckSettings& settings) {
    ResultBlock block(m_CheckResult, FileName(m_P21FilePath));
    // The layer pass comes first because the feature pass skips the names it reports. Those names
    // are views into m_LayerNames, which therefore must not change until both passes are done.
    const LayerPass::Outcome layers = LayerPass(settings, block).Run(*this);
    if (!settings.is_only_layer_check) FeaturePass(settings, block).Run(*this, layers.not_found);
    // Comes after both passes, as it writes the verdict on all their findings. If a pass throws,
    // it is not reached.
    block.Close();
    return layers.is_accepted;
}

bool CSxfInfo::SetInfo(std::u16string_view p21_filepath, const LayerMap& layers,
                       const SFigInfoMap& sfig_infos) {
    SetP21FilePath(p21_filepath);
    for (const auto& [number, layer] : layers) {
        const std::u16string full_name = ToSystemString(layer.name, Encoding::ShiftJis);
        // "C-ABC" gives the name part "ABC". A name of two characters or fewer is kept whole, so
        // that its name part does not become empty.
        const std::size_t prefix = full_name.size() > kPrefixLength ? kPrefixLength : 0;
        AddLayer(number, full_name.substr(prefix), full_name);
    }
    TakeFigures(sfig_infos);
    return true;
}

bool CSxfInfo::CheckInfo(CRuleInfo& rule_info, const CRuleInfo* rule_chishitsu_info,
                         bool is_only_layer_check, bool is_chishitsu_kind,
                         std::u16string_view outline_name, std::u16string_view outline_type,
                         std::u16string_view outline_date, std::u16string_view zumenkind_str,
                         std::u16string_view kousyu_number_str) {
    // The date and the work kind are parsed while the argument is built, so an exception from
    // there comes before anything is added to the result text. The verdict of Check is not passed
    // on: the findings are in that text.
    Check({kDrawingCheck, rule_info, rule_chishitsu_info, is_only_layer_check, is_chishitsu_kind,
           outline_name, outline_type, ParseOutlineDate(outline_date), zumenkind_str,
           kousyu_number_str, ParseWorkKind(kousyu_number_str)});
    return true;
}

bool CTestSxfInfo::SetInfo(std::u16string_view /*p21_filepath*/, const LayerMap& /*layers*/,
                           const SFigInfoMap& sfig_infos, std::u16string_view /*outline_type*/,
                           std::u16string_view kousyu_number_str, std::u16string_view layer_name) {
    ParseWorkKind(kousyu_number_str);  // to fail before anything is changed
    const std::u16string name_part(layer_name);
    ForgetLayerNames();
    // The given name has no stage letter, so one is put before it. "C" is among the letters that
    // the layer pass accepts, so the made-up prefix causes no InvalidLayer finding.
    AddLayer(0, name_part, u"C-" + name_part);
    TakeFigures(sfig_infos);
    return true;
}

bool CTestSxfInfo::CheckInfo(CRuleInfo& rule_info, const CRuleInfo* rule_chishitsu_info,
                             bool is_only_layer_check, bool is_chishitsu_kind,
                             std::u16string_view outline_name, std::u16string_view outline_type,
                             std::u16string_view outline_date, std::u16string_view zumenkind_str,
                             std::u16string_view kousyu_number_str) {
    // Unlike the check of a drawing, this returns the verdict of the layer pass. Findings about
    // features go into the result text but do not change the returned value.
    return Check({kOneLayerCheck, rule_info, rule_chishitsu_info, is_only_layer_check,
                  is_chishitsu_kind, outline_name, outline_type, ParseOutlineDate(outline_date),
                  zumenkind_str, kousyu_number_str, ParseWorkKind(kousyu_number_str)});
}

}  // namespace quenfel
