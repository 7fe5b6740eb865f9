/*
 * Loads the check rules from a workbook and answers lookups by layer key. SetInfo turns the rows
 * into colour and type codes and files them under their key in m_FigureMap, while m_LayerNames and
 * m_LayerNameSet record which keys exist. Keys ending in "n" stand for a family of layers and are
 * also held in m_FigureExpandMap, sharing the same list. ExpandCheck makes a single member of such
 * a family on demand, and ExpandRule makes them all. Load failures are kept in m_LoadError and not
 * thrown.
 */
#include "Quenfel/RuleInfo.h"

#include <array>
#include <exception>
#include <span>

#include "Platform/Utf8.h"
#include "Rules/Outline.h"
#include "Rules/RuleRow.h"
#include "Text/TextFile.h"
#include "Workbook/Workbook.h"

namespace quenfel {
namespace {

using CodesByName = std::unordered_map<std::u16string_view, std::int32_t>;
using NamesByCode = std::unordered_map<std::int32_t, std::u16string_view>;

// In the order of their codes, which start at 1.

constexpr auto kColorNames = std::to_array<std::u16string_view>(
    {u"黒", u"赤", u"緑", u"青", u"黄色", u"マジェンタ", u"シアン", u"白", u"牡丹", u"茶", u"橙",
     u"薄緑", u"明青", u"青紫", u"明灰", u"暗灰"});

// The position decides the code, so a name put in the middle would shift those behind it. Here the
// first name is 1 and the last 15.
constexpr auto kTypeNames = std::to_array<std::u16string_view>(
    {u"実線", u"破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線", u"三点長鎖線", u"点線",
     u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線", u"二点短鎖線", u"二点二短鎖線",
     u"三点短鎖線", u"三点二短鎖線"});

constexpr std::u16string_view kAnyName = u"任意";

/// Of the whole workbook, not of each worksheet.
constexpr std::size_t kHeadingRows = 3;

constexpr char16_t kExpansionMark = u'n';
// Has the capital N but not the small one, so a key made by expansion is never an expansion key
// itself. The digit 0 does not count as a symbol either.
constexpr std::u16string_view kExpansionSymbols = u"123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

void FillNameTables(std::span<const std::u16string_view> names, CodesByName& codes,
                    NamesByCode& reverse) {
    std::int32_t code = 0;
    // Incremented before it is stored, so the first name gets 1.
    for (const std::u16string_view name : names) codes[name] = ++code;
    codes[kAnyName] = kAnyCode;
    for (const auto& entry : codes) reverse[entry.second] = entry.first;
}

std::int32_t CodeOf(const std::optional<std::u16string_view>& name, const CodesByName& codes) {
    // A missing name counts as "any", while a name that is not in the table gives 0.
    const auto found = codes.find(name.value_or(kAnyName));
    return found == codes.end() ? 0 : found->second;
}

std::u16string_view NameOf(std::int32_t code, const NamesByCode& names) {
    const auto found = names.find(code);
    return found == names.end() ? u"" : found->second;
}

// The key must not be empty. ExpandCheck tests for that first, and the keys of m_FigureExpandMap
// end in the mark.
std::u16string WithLast(std::u16string_view key, char16_t last) {
    std::u16string changed(key);
    changed.back() = last;
    return changed;
}

}  // namespace

CRuleInfo::CRuleInfo() {
    FillNameTables(kColorNames, m_ColorNameCodeMap, m_ColorCodeNameMap);
    FillNameTables(kTypeNames, m_TypeNameCodeMap, m_TypeCodeNameMap);
}

bool CRuleInfo::SetInfo(std::u16string_view target_xml_filename,
                        std::u16string_view target_outline_type,
                        std::u16string_view target_outline_date,
                        std::u16string_view target_kousyu_number_str, bool is_chishitsu_kind) {
    // Only the error is reset: rules already held stay, and the new ones are added to them.
    m_LoadError.clear();
    try {
        const std::vector<Row> rows = ReadWorkbook(target_xml_filename);
        const std::int32_t date = ParseOutlineDate(target_outline_date);
        // Geology rules use the newer layout whatever the date. For the main file, civil with
        // 201703 gets the newer layout, and civil with 201702 or telecom with 201703 the older
        // one.
        const RuleLayout& layout = is_chishitsu_kind || HasLongKeys(target_outline_type, date)
                                       ? kNewerLayout
                                       : kOlderLayout;
        for (std::size_t i = kHeadingRows; i < rows.size(); ++i) {
            const auto rule =
                ParseRule(rows[i], layout, target_outline_type, target_kousyu_number_str);
            // Rows that yield no rule are passed over without an error.
            if (!rule) continue;
            AddLayerName(rule->key);
            AddEntry(rule->key, CodeOf(rule->color_name, m_ColorNameCodeMap),
                     CodeOf(rule->type_name, m_TypeNameCodeMap));
        }
        return true;
    } catch (const std::exception& error) {
        m_LoadError = "cannot load the rule file " + platform::ToUtf8(target_xml_filename) + ": " +
                      error.what();
        return false;
    }
}

bool CRuleInfo::IsExistLayerName(std::u16string_view target_layer_name,
                                 std::int32_t substring_num) const {
    return m_LayerNameSet.contains(std::u16string(GetLayerKey(target_layer_name, substring_num)));
}

bool CRuleInfo::ExpandCheck(std::u16string_view target_layer_name, std::int32_t substring_num) {
    const std::u16string_view key = GetLayerKey(target_layer_name, substring_num);
    if (key.empty() || kExpansionSymbols.find(key.back()) == std::u16string_view::npos) {
        return false;
    }
    // For a key ending in "-1", the rule looked up is the one ending in "-n". If it exists, the
    // key gets that rule's list, shared and not copied; a key already in the map keeps its own.
    const auto expansion = m_FigureExpandMap.find(WithLast(key, kExpansionMark));
    if (expansion == m_FigureExpandMap.end()) return false;
    m_FigureMap.emplace(key, expansion->second);
    return true;
}

bool CRuleInfo::ExpandRule() {
    // Goes through one map while adding to the other, so the iteration is not disturbed. A member
    // without rules of its own shares the family's list and becomes a known layer name; one that
    // has rules gets the family's entries appended to them.
    for (const auto& [expansion_key, entries] : m_FigureExpandMap) {
        for (const char16_t symbol : kExpansionSymbols) {
            const auto [held, is_new] =
                m_FigureMap.emplace(WithLast(expansion_key, symbol), entries);
            if (is_new) {
                AddLayerName(held->first);
            } else {
                const FigureList copy = *entries;  // the list held there may be this very one
                held->second->insert(held->second->end(), copy.begin(), copy.end());
            }
        }
    }
    return true;
}

const FigureList& CRuleInfo::GetFigureInfos(std::u16string_view layer_name,
                                            std::int32_t substring_num) const {
    // Static, so that the reference returned for an unknown layer outlives the call.
    static const FigureList kNone;
    const auto found = m_FigureMap.find(GetLayerKey(layer_name, substring_num));
    return found == m_FigureMap.end() ? kNone : *found->second;
}

std::u16string_view CRuleInfo::GetColorName(std::int32_t color_code) const {
    return NameOf(color_code, m_ColorCodeNameMap);
}

std::u16string_view CRuleInfo::GetTypeName(std::int32_t type_code) const {
    return NameOf(type_code, m_TypeCodeNameMap);
}

void CRuleInfo::Dump(std::u16string_view output_filename) const {
    IgnoreFailure([&] {
        TextFile file(output_filename);
        const auto write_entries = [&file](const FigureMap& map) {
            for (const auto& [key, entries] : map) {
                for (const CFigureInfo& entry : *entries) {
                    file.WriteLine(u"key:{0} value:{1}", {key, entry.ToString()});
                }
                file.WriteLine();
            }
        };
        // A list shared by several keys is written out under each of them.
        file.WriteLine(u"Dump(チェックルール情報クラス)");
        file.WriteLine(u"m_LayerNames->Count={0}", {std::ssize(m_LayerNames)});
        file.WriteLine(u"*** レイヤー名の集合(チェックルール情報クラス)");
        for (const std::u16string& key : m_LayerNames) file.WriteLine(u"layer_name:{0}", {key});
        file.WriteLine(u"m_FigureMap->Count={0}", {std::ssize(m_FigureMap)});
        file.WriteLine(u"*** Figureマップ(チェックルール情報クラス)");
        write_entries(m_FigureMap);
        file.WriteLine(u"m_FigureExpandMap->Count={0}", {std::ssize(m_FigureExpandMap)});
        file.WriteLine(u"*** FigureExpandマップ(チェックルール情報クラス)");
        write_entries(m_FigureExpandMap);
    });
}

// Cuts the key before the separator with the given number, counting half-width and full-width
// hyphens alike. "C-BMK-TXT" gives "C" for 1 and "C-BMK" for 2; for 0, or for 3 and above, it
// comes back whole. The result is a view into the argument.
std::u16string_view CRuleInfo::GetLayerKey(std::u16string_view key, std::int32_t substring_num) {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const bool is_separator = key[i] == u'-' || key[i] == u'－';
        if (is_separator && ++count == substring_num) return key.substr(0, i);
    }
    return key;
}

void CRuleInfo::AddLayerName(const std::u16string& key) {
    // The set answers lookups and rejects repeats; the vector keeps the order of first appearance
    // for the dump.
    if (m_LayerNameSet.insert(key).second) m_LayerNames.push_back(key);
}

void CRuleInfo::AddEntry(const std::u16string& key, std::int32_t color_code,
                         std::int32_t type_code) {
    CFigureInfo entry;  // switches the modes off, so the test for a duplicate is exact
    entry.SetColor(color_code);
    entry.SetType(type_code);

    if (const auto held = m_FigureMap.find(key); held != m_FigureMap.end()) {
        if (!Contains(*held->second, entry)) held->second->push_back(entry);
        return;
    }
    // For a key ending in "n" both maps point to this one list, so entries that later rows add
    // through m_FigureMap show up in m_FigureExpandMap too.
    const auto entries = std::make_shared<FigureList>(1, entry);
    m_FigureMap.emplace(key, entries);
    if (key.ends_with(kExpansionMark)) m_FigureExpandMap.emplace(key, entries);
}

}  // namespace quenfel
