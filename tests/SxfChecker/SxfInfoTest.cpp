/*
 * Tests how the layers and features of a drawing are judged against the rules. SetInfo hands a
 * checker the drawing, CheckInfo compares it with the main and the geology rules, and CheckResult
 * returns the findings as text, from which the fixture cuts the lines of the last block. The
 * fixture writes its rules in the layout that the outline asks for, so one table of cases can run
 * under several outlines. Tests that only ask which findings came up compare element names, and
 * the others compare complete lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Platform/Utf8.h"
#include "Quenfel/Encoding.h"
#include "Quenfel/SxfInfo.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "Support/Workbooks.h"

namespace quenfel {
namespace {

using platform::FromUtf8;
using platform::ToUtf8;
using support::Cat;
using support::Repeat;
using testing::EndsWith;
using testing::HasSubstr;

// The defaults give the newer layout. The type decides the layout of the rules, while the name
// decides how the user-defined part is checked, so cases can vary the two apart.
struct Properties {
    std::u16string type = u"土木", date = u"201703", work_kind = u"12", name = u"土木";
    bool layers_only = false, geology_drawing = false;
};

/// Numbered from 1.
LayerMap Layers(const std::vector<std::string>& names) {
    LayerMap layers;
    for (const std::string& name : names) {
        // The braces fill the struct with zeros. copy writes no terminator, so the name ends
        // properly only because of them.
        Layer_StructDF layer{};
        ToStdString(FromUtf8(name), Encoding::ShiftJis).copy(layer.name, sizeof layer.name - 1);
        // The size is taken before the layer goes in, so the first one gets number 1.
        layers.emplace(layers.size() + 1, layer);
    }
    return layers;
}

SFigInfo Feature(const std::string& kind, std::int32_t color, std::int32_t type,
                 const std::string& text = "") {
    // The coordinates show the forms that a number can take in a finding: 0.5, 1E-06, 1234567.125
    // and -3.
    return {color, type, kind, "sheet", text, 0.5, 1e-6, 1234567.125, -3};
}

class SxfInfo : public testing::Test {
protected:
    /// The same rules in either layout.
    CRuleInfo LoadRules(const Properties& p, bool is_geology) const {
        // Dates are compared as text, which is right as long as they all have six digits. Geology
        // rules have the newer layout under any outline.
        const bool is_newer =
            is_geology || (p.date >= u"201703" && (p.type == u"土木" || p.type == u"機械"));
        const std::vector<std::string> main_rules{
            "-STR|-A||黒|実線",   "-STR|-A||赤|破線", "-STR|-A||赤|点線", "-STR|-Xn||黒|実線",
            "-ANY|-C||任意|実線", "-ANY|-T||赤|任意", "-ORD|-A",          "-ORD|-Xn",
            "-OTRS|-B",           "-WORK|-B"};
        std::vector<std::string> rows =
            is_geology ? std::vector<std::string>{"-GEO|-A"} : main_rules;
        // The rows above begin with the object. In the newer layout 000 takes the number of the
        // work kind, so with 12 the first row becomes 12-PL-STR-A, while in the older one it is
        // just STR-A.
        for (std::string& row : rows) row.insert(0, is_newer ? "000|PL||" : "||");
        CRuleInfo rules;
        EXPECT_TRUE(rules.SetInfo(FromUtf8(folder.Write("rules.xml", support::RuleFile(rows))),
                                  p.type, p.date, p.work_kind, is_geology));
        return rules;
    }

    template <class Checker>
    bool Check(Checker& checker, const Properties& p = {}) const {
        // Both rule sets are loaded again for each check, so figures that one check adds by
        // expansion cannot reach the next.
        CRuleInfo rules = LoadRules(p, false);
        const CRuleInfo geology = LoadRules(p, true);
        return checker.CheckInfo(rules, &geology, p.layers_only, p.geology_drawing, p.name, p.type,
                                 p.date, u"PL", p.work_kind);
    }

    /// The lines between TargetFile and IsError. Checks that IsError agrees with them.
    static std::string Findings(const CSxfInfoBase& checker) {
        const std::string result = ToUtf8(checker.CheckResult());
        // A checker that has run more than once holds several blocks. Searching from the end finds
        // the last one, and its findings begin on the line after TargetFile. There must be at
        // least one finished block.
        const std::size_t begin = result.find('\n', result.rfind("<TargetFile>")) + 1;
        std::string findings = result.substr(begin, result.rfind("<IsError>") - begin);
        EXPECT_THAT(result, EndsWith(Cat("<IsError>", findings.empty() ? "False" : "True",
                                         "</IsError>\n</ErrorInfo>\n")));
        return findings;
    }

    std::string Findings(const std::vector<std::string>& layers, const SFigInfoMap& features,
                         const Properties& p = {}) const {
        CSxfInfo checker;
        checker.SetInfo(u"a.p21", Layers(layers), features);
        // CSxfInfo answers true with or without findings. What it found is in the text alone.
        EXPECT_TRUE(Check(checker, p));
        return Findings(checker);
    }

    static std::string ElementNames(const std::string& findings) {
        // Leaves only the element's name from each line, so a finding with all its attributes
        // becomes "NotFoundLayer;". Text that does not have the form of a finding stays and makes
        // the comparison fail.
        return std::regex_replace(findings, std::regex("<(\\w+) [^\n]*\n"), "$1;");
    }

    support::TempFolder folder;
};

TEST_F(SxfInfo, WritesEachLayerFindingInItsForm) {
    // Half-width kana take one byte each in Shift_JIS, so the user-defined part has 246 bytes, one
    // more than is allowed. The small x, OTRS and the kana bring up the other findings on the same
    // name.
    const std::string name = "x-OTRS-A-" + Repeat("ｲ", 246);
    // The blank in " 12" comes out unchanged in the path, so the text of the work kind is written
    // and not its number. The two blanks near the end of the Prohibited line belong to its form.
    EXPECT_EQ(Findings({name, "C-ORD-A"}, {}, {.work_kind = u" 12"}),
              Cat("<NotFoundLayer LayerName=\"", name, "\" /> \\土木\\ 12\\PL\n",
                  "<InvalidLayer LayerName=\"", name, "\" CheckType=\"1\" />\n",
                  "<OtrsWorkLayer LayerName=\"", name, "\" Value=\"OTRS\" />\n",
                  "<InvalidUserDefinedLong LayerName=\"", name, "\" />\n",
                  "<InvalidUserDefinedProhibited LayerName=\"", name, "\"  />\n",
                  "<IsOrderLayer LayerName=\"C-ORD-A\" />\n"));
    // All three outlines have the older layout, for which NotFoundLayer is written without a path.
    // An empty name counts as not found but not as invalid.
    for (const Properties& p : {Properties{.date = u"201702"}, Properties{.type = u"電通"},
                                Properties{.type = u"建築"}}) {
        EXPECT_EQ(Findings({"AB", ""}, {}, p),
                  "<NotFoundLayer LayerName=\"AB\" />\n"
                  "<InvalidLayer LayerName=\"AB\" CheckType=\"1\" />\n"
                  "<NotFoundLayer LayerName=\"\" />\n");
    }
}

TEST_F(SxfInfo, JudgesLayerNames) {
    struct Case {
        std::string layer, findings;
        Properties properties{};
    };
    const std::string unknown = "NotFoundLayer;InvalidLayer;";
    // The geology rules apply only to some work kinds: under 土木 to 11 and 13 but not to 14, under
    // 機械 to 11 but not to 12, and under 電通 to 25 but not to 24. The user-defined part may have 245
    // bytes, or 244 if the outline's name is 電通. A kanji counts as two, so 123 of them make 246
    // and are too long.
    const std::vector<Case> cases{
        {"S-STR-A", ""},
        {"M_STR-A-漢字", ""},
        {"D-STR-A", "", {.type = u"電通"}},
        {"D-STR-A", "", {.type = u"建築"}},
        {"D-STR-A", "", {.date = u"201603"}},
        {"d-STR-X7", "InvalidLayer;"},
        {"D-ORD-A", ""},
        {"D-WORKS", "NotFoundLayer;OtrsWorkLayer;"},
        {"SOTRS", "NotFoundLayer;"},
        // The geology rules, which excuse everything else about a name
        {"X-GEO-A-!", "", {.work_kind = u"11"}},
        {"X-GEO-A", "", {.work_kind = u"13"}},
        {"X-GEO-A", unknown, {.work_kind = u"14"}},
        {"X-GEO-A", "", {.type = u"機械", .work_kind = u"11"}},
        {"X-GEO-A", unknown, {.type = u"機械", .work_kind = u"12"}},
        {"X-GEO-A", "", {.type = u"電通", .work_kind = u"25"}},
        {"X-GEO-A", unknown, {.type = u"電通", .work_kind = u"24"}},
        {"X-1-PL", unknown, {.date = u"201603"}},
        // The user-defined part
        {"D-STR-A-", ""},
        {"D-STR-A－B", "InvalidUserDefinedProhibited;"},
        {"D-STR-A-B-C", "InvalidUserDefinedProhibited;"},
        {"D-STR-A-B-C", "", {.name = u"建築"}},
        {"D-STR-A-B-C", "", {.date = u"201702"}},
        {"D-STR-A-" + Repeat("a", 245), "", {.type = u"電通", .name = u"機械設備"}},
        {"D-STR-A-" + Repeat("a", 246), "InvalidUserDefinedLong;", {.name = u"機械設備"}},
        {"D-STR-A-" + Repeat("a", 245), ""},
        {"D-STR-A-" + Repeat("図", 123), "InvalidUserDefinedLong;"},
        {"D-STR-A-" + Repeat("a", 244), "", {.name = u"電通"}},
        {"D-STR-A-" + Repeat("a", 245), "InvalidUserDefinedLong;", {.name = u"電通"}},
    };
    for (const auto& [layer, findings, properties] : cases) {
        // No features are passed, so what comes back concerns the layer alone.
        EXPECT_EQ(ElementNames(Findings({layer}, {}, properties)), findings) << layer;
    }
}

TEST_F(SxfInfo, OlderOutlinesAskTheGeologyRulesByTheShortKey) {
    CRuleInfo rules;
    CRuleInfo geology;
    // The newer layout puts GEO from the first column and -A from the fourth together as GEO-A,
    // the key under which an older outline looks. The main rules stay empty, so the layer can be
    // found only here.
    geology.SetInfo(FromUtf8(folder.Write("g.xml", support::RuleFile({"GEO|||-A"}))), u"", u"0",
                    u"", true);
    CSxfInfo checker;
    checker.SetInfo(u"", Layers({"X-GEO-A"}), {});
    checker.CheckInfo(rules, &geology, false, false, u"土木", u"土木", u"201603", u"PL", u"99");
    EXPECT_EQ(Findings(checker), "");
}

TEST_F(SxfInfo, BothCharacterTablesHaveTheirGaps) {
    int single_byte = 0;
    int prohibited = 0;
    // The last value, 0xFFFF, is left out on purpose: with <= the counter would wrap to 0 and the
    // loop would never end.
    for (char16_t c = 0; c < 0xFFFF; ++c) {
        single_byte += CSxfInfo::CheckUserdefinitionByte({&c, 1}) == 1 ? 1 : 0;
        prohibited += CSxfInfo::CheckUserdefinitionString(std::u16string{u'-', c}) ? 0 : 1;
    }
    EXPECT_EQ(single_byte, 147);
    EXPECT_EQ(prohibited, 147);
    // Eleven characters give 22, so each of them counts as two bytes, although Shift_JIS stores
    // them in one.
    EXPECT_EQ(CSxfInfo::CheckUserdefinitionByte(
                  u"\"`\uFF61\uFF67\uFF71\uFF83\uFF8B\uFF8D\uFF91\uFF94\uFF96"),
              22);
    // The quote, the backquote and ｱ pass in this table too, while a full-width letter does not.
    EXPECT_TRUE(CSxfInfo::CheckUserdefinitionString(u"-\"`ｱ－aZ9あ"));
    EXPECT_FALSE(CSxfInfo::CheckUserdefinitionString(u"-Ａ"));
}

TEST_F(SxfInfo, JudgesFeatures) {
    struct Case {
        std::string layer;
        SFigInfo feature;
        std::string findings;
        Properties properties{};
    };
    const std::string misfit = "NotAdjustRule;";
    // The rules give D-STR-A the pairs 1 1, 2 2 and 2 7, so a LINE with 2 7 fits and one with 2 1
    // does not. POINT_MARKER needs only the colour. 任意 as the colour of D-ANY-C lets 17 17
    // through, but as the type in D-ANY-T it does not admit an ARC with 2 1. D-NEW-A has no rule,
    // so the layer is reported and its feature is not.
    const std::vector<Case> cases{
        {"D-STR-A", Feature("LINE", 2, 7), ""},
        {"D-STR-A", Feature("LINE", 2, 1), misfit},
        {"D-STR-A", Feature("LINE", 2, 1), misfit, {.type = u"電通"}},
        {"D-STR-A", Feature("LINE", 2, 1), "", {.layers_only = true}},
        {"D-STR-A", Feature("LINE", 2, 1), "", {.geology_drawing = true}},
        {"D-STR-A", Feature("LINE", 3, 0), ""},
        {"D-STR-A", Feature("POINT_MARKER", 2, -99), ""},
        {"D-STR-A", Feature("EXTERNALLY_DEFINED_SYMBOL", 2, 1), ""},
        {"D-STR-A", Feature("EXTERNALLY_DEFINED_SYMBOL", 2, -1), misfit},
        {"D-STR-X3", Feature("ARC", 1, 1), ""},
        {"D-STR-X3", Feature("ARC", 2, 1), misfit},
        {"D-ANY-C", Feature("ARC", 17, 17), ""},
        {"D-ANY-T", Feature("TEXT", 2, -99), ""},
        {"D-ANY-T", Feature("ARC", 2, 1), misfit},
        {"D-NEW-A", Feature("ARC", 2, 1), "NotFoundLayer;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementNames(Findings({c.layer}, {{1, {c.feature}}}, c.properties)), c.findings)
            << "case " << &c - cases.data();
    }
    // Features on layer 0 pass without a layer of that number. Under another number, such as the 5
    // in AFailedCheckGivesNoVerdict, the check throws.
    EXPECT_EQ(Findings({}, {{0, {Feature("LINE", 3, 3)}}}), "");
}

// Only the geology rules know layer 2, so there are no figures to compare with, and the finding
// gives bare numbers. The LINE on layer 3 fits none of the three figures. Its codes 4 and 8 are
// written as names, followed by the allowed pairs in the order of the rules.
TEST_F(SxfInfo, WritesEachFeatureFindingInItsForm) {
    // Layers 1 and 3 have one name part, and so go by the name of the first.
    EXPECT_EQ(
        Findings({"C-STR-A", "D-GEO-A", "D-STR-A"},
                 {{2, {Feature("TEXT", 4, -99)}}, {3, {Feature("LINE", 4, 8)}}}),
        R"(<NotFoundRule LayerName="D-GEO-A" LineColorNumber="4" LineTypeNumber="-99" />)"
        "\n"
        R"(<NotAdjustRule LayerName="C-STR-A" LayerNumber="3" FeatureName="LINE" )"
        R"(TitleName="sheet" String="" IsLineType="True" StartX="0.5" StartY="1E-06" )"
        R"(EndX="1234567.125" EndY="-3" LineColorNumber="青" LineTypeNumber="一点鎖線" )"
        R"(RuleMessage="線色:黒　線種:実線 又は 線色:赤　線種:破線 又は 線色:赤　線種:点線" />)"
        "\n");
}

TEST_F(SxfInfo, TextFromTheDrawingCannotForgeElements) {
    CSxfInfo checker;
    // The text holds characters that could end the attribute or start an element, line breaks, and
    // a {0} that must not be taken for a placeholder. XML cannot express character 1, so U+FFFD
    // stands in its place. The quote in the layer name is one that the user-defined part may
    // contain, hence no finding for it.
    checker.SetInfo(u"C:\\x/a&b.p21", Layers({"D-STR-A-\"", "D-<"}),
                    {{1, {Feature("TEXT", 4, -99, "\"/>\r\n<IsError>'&{0}\t\x01")}}});
    Check(checker);
    EXPECT_THAT(
        ToUtf8(checker.CheckResult()),
        AllOf(HasSubstr("<TargetFile>a&amp;b.p21</TargetFile>"),
              HasSubstr("<NotFoundLayer LayerName=\"D-&lt;\" />"),
              HasSubstr("<NotAdjustRule LayerName=\"D-STR-A-&quot;\""),
              HasSubstr("String=\"&quot;/&gt;&#13;&#10;&lt;IsError&gt;'&amp;{0}&#9;\uFFFD\""),
              Not(HasSubstr("Prohibited"))));
}

TEST_F(SxfInfo, AFailedCheckGivesNoVerdict) {
    CSxfInfo checker;
    checker.SetInfo(u"", Layers({"D-STR-A"}),
                    {{1, {Feature("ARC", 4, 1)}}, {5, {Feature("ARC", 1, 1)}}});
    // The work kind is not a number, and the check fails before it has written anything.
    EXPECT_THROW(Check(checker, {.work_kind = u"x"}), std::exception);
    EXPECT_EQ(checker.CheckResult(), u"");

    // There is no layer 5, so the check stops at its feature. The finding for layer 1 is already
    // written by then, but no IsError line follows.
    EXPECT_THROW(Check(checker), std::exception);
    EXPECT_THAT(ToUtf8(checker.CheckResult()), EndsWith("線種:点線\" />\n"));
    // Features are not compared with the rules in a geology drawing, yet the missing layer still
    // makes the check throw.
    EXPECT_THROW(Check(checker, {.geology_drawing = true}), std::exception);
}

TEST_F(SxfInfo, ASecondDrawingIsMergedIntoTheFirst) {
    CSxfInfo checker;
    checker.SetInfo(u"", Layers({"D-STR-A", "D-OLD", "D-STR-X1"}),
                    {{2, {Feature("ARC", 9, 9)}}, {3, {Feature("ARC", 4, 1)}}});
    // Key 2 comes again with an empty list, which replaces the ARC from the first call, so nothing
    // is reported or dumped for it. Key 0 is new and is added.
    checker.SetInfo(u"", Layers({"S-STR-A"}), {{0, {Feature("TEXT", 1, -99, "a")}}, {2, {}}});
    Check(checker);
    EXPECT_EQ(ElementNames(Findings(checker)), "NotFoundLayer;NotAdjustRule;");
    // The first layer to bring a short name keeps it, so S-STR-A from the second call does not
    // replace D-STR-A. The lookup takes the short name only, and throws for a full one.
    EXPECT_EQ(checker.GetOriginalLayerName(u"STR-A"), u"D-STR-A");
    EXPECT_THROW(checker.GetOriginalLayerName(u"D-STR-A"), std::exception);

    checker.Dump(FromUtf8(folder.Path("dump.txt")));
    // Key 3 came with the first call and stands before key 0. No layer belongs to key 0, so both
    // of its names are empty.
    EXPECT_EQ(folder.Read("dump.txt"),
              "Dump(SXF情報クラス)\r\n\r\n"
              "key:3 layer_name:STR-X1 org_layer_name:D-STR-X1 figure_info:[Color:4 Type:1 "
              "FeatureName:ARC TitleName:sheet Str: StartX:0 StartY:0 EndX:0 EndY:0]\r\n\r\n"
              "key:0 layer_name: org_layer_name: figure_info:[Color:1 Type:-99 "
              "FeatureName:TEXT TitleName:sheet Str:a StartX:0 StartY:0 EndX:0 EndY:0]\r\n\r\n");
}

TEST_F(SxfInfo, TheOneLayerCheckHasItsOwnVerdict) {
    struct Case {
        std::u16string name;
        bool verdict;
        std::string findings;
        Properties properties{};
    };
    // An unknown layer and an object OTRS or WORK make the verdict false. An order layer or a
    // prohibited character is written down but leaves it true. ORD-X1-! fits the rule ORD-Xn by
    // expansion, and then neither of the two is reported.
    const std::vector<Case> cases{
        {u"STR-A", true, ""},
        {u"NEW", false, "NotFoundLayer;"},
        {u"ORD-A-!", true, "IsOrderLayer;InvalidUserDefinedProhibited;"},
        {u"ORD-X1-!", true, ""},
        // Under 土木 the rules cannot list an object of four letters.
        {u"OTRS-B", false, "OtrsWorkLayer;", {.type = u"電通"}},
        {u"WORK-B", false, "OtrsWorkLayer;", {.type = u"電通"}},
        {u"", false, "NotFoundLayer;"},
    };
    CTestSxfInfo checker;  // one for all: each name replaces the one before
    for (const auto& [name, verdict, findings, properties] : cases) {
        // D-WORK turns up in no finding, so only the name given last is judged and not the layers.
        checker.SetInfo(u"a.p21", Layers({"D-WORK"}), {}, u"", u"12", name);
        EXPECT_EQ(Check(checker, properties), verdict);
        EXPECT_EQ(ElementNames(Findings(checker)), findings);
    }
    // The name is still the empty one from the last case. The path is written here even under 電通,
    // where CSxfInfo leaves it out.
    Check(checker, {.type = u"電通"});
    EXPECT_EQ(Findings(checker), "<NotFoundLayer LayerName=\"C-\" /> \\電通\\12\\PL\n");
    // The fifth argument must be a number, and SetInfo itself refuses the x, before any check.
    EXPECT_THROW(checker.SetInfo(u"", {}, {}, u"", u"x", u"STR-A"), std::exception);
}

}  // namespace
}  // namespace quenfel
