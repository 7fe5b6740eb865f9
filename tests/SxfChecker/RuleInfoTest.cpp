/*
 * Tests how a spreadsheet of rules becomes layer keys with lists of allowed figures. Each test
 * writes a workbook into a temporary folder and loads it with an outline, which decides what the
 * columns mean. It then looks at the keys in the dump, at the figures of one key or at the error
 * text. Load begins with a new CRuleInfo, so nothing passes from one case to the next, whereas the
 * expansion calls change the loaded rules in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Cp932.h"
#include "Platform/Utf8.h"
#include "Quenfel/RuleInfo.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "Support/Workbooks.h"

namespace quenfel {
namespace {

using platform::FromUtf8;
using support::Cat;
using support::Replace;
using support::RowXml;
using support::RuleFile;
using support::WorkbookXml;
using testing::ElementsAre;
using testing::HasSubstr;

class RuleInfo : public testing::Test {
protected:
    struct Outline {
        std::u16string type = u"土木", date = u"201703";
        bool is_geology = false;
    };

    bool Load(std::string_view xml, const Outline& outline) {
        rules = CRuleInfo();
        // The 7 takes the place of a first cell that is empty or 000, so "000|B||-CDE" gives the
        // key 7-B-CDE.
        return rules.SetInfo(FromUtf8(folder.Write("規則.xml", xml)), outline.type, outline.date,
                             u"7", outline.is_geology);
    }

    bool Load(std::string_view xml) { return Load(xml, Outline()); }

    std::string Dump() const {
        rules.Dump(FromUtf8(folder.Path("dump.txt")));
        return folder.Read("dump.txt");
    }

    /// The keys, each followed by a semicolon.
    std::string Keys() const {
        constexpr std::string_view kLabel = "\nlayer_name:";
        std::string keys;
        std::istringstream dump(Dump());
        // Splitting at the CR leaves the LF of each line end at the start of the following line,
        // which is why kLabel begins with one.
        for (std::string line; std::getline(dump, line, '\r');) {
            if (line.starts_with(kLabel)) keys += line.substr(kLabel.size()) + ";";
        }
        return keys;
    }

    // Writes each figure as colour and type, in the order of the list. A key without figures gives
    // an empty result and no failure.
    std::vector<std::string> Entries(std::u16string_view key) const {
        std::vector<std::string> entries;
        for (const CFigureInfo& entry : rules.GetFigureInfos(key, 4)) {
            entries.push_back(Cat(entry.Color(), " ", entry.Type()));
        }
        return entries;
    }

    support::TempFolder folder;
    CRuleInfo rules;
};

TEST_F(RuleInfo, BuildsKeysByTheLayoutOfTheOutline) {
    struct Case {
        Outline outline;
        std::string row, keys;
    };
    const Outline newer;
    // The date is read as a number, with blanks and a plus sign allowed. 201702 lies just before
    // the default date and gives the older layout.
    const Outline older{.date = u" +201702 "};
    // The newer layout joins columns 1, 2, 4 and 5, so "12|B|x|-CDE|－FG" gives 12-B-CDE-FG without
    // the x. The older one joins columns 3 and 4 alone. The type of the outline limits the length
    // of the object: 土木 takes three letters, 電気 four and 電通 five, and a longer object gives no
    // key. With the geology flag set, 電通 takes four and has the newer layout in spite of its date.
    const std::vector<Case> cases{
        {newer, "12|B|x|-CDE|－FG", "12-B-CDE-FG;"},
        {newer, "12|||-CDE|-FG", "12-CDE-FG;"},
        {newer, "12|　B\u00A0|| XCDE ", "12-B-CDE;"},
        {newer, "000|B||-CDE", "7-B-CDE;"},
        {newer, "|B||-CDE", "7-B-CDE;"},
        {newer, " 000|B||-CDE", "000-B-CDE;"},
        {newer, " |　||-|-FG", "---FG;"},
        {newer, "12|B||-CDEF", ""},
        {newer, "12|B|-CDE", ""},
        {{u"機械"}, "12|B||-CDE", "12-B-CDE;"},
        {older, "12|B|-CDE|-FG|-HI", "CDE-FG;"},
        {older, "||-CDEF", ""},
        {{u"電気"}, "||-CDEF", "CDEF;"},
        {{u"電気"}, "||-CDEFG", ""},
        {{u"電通"}, "||-CDEFG", "CDEFG;"},
        {{u"建築"}, "12|B|-CDEFG|-HI", "CDEFG-HI;"},
        {{u"電通", u"201603", true}, "25|B||-CDEF", "25-B-CDEF;"},
        {{u"電通", u"201603", true}, "25|B||-CDEFG", ""},
    };
    for (const auto& [outline, row, keys] : cases) {
        // Only a cell that is exactly 000 or empty is replaced by the 7. " 000" stays 000, and a
        // lone blank gives an empty part, as in ---FG.
        ASSERT_TRUE(Load(RuleFile({row}), outline));
        EXPECT_EQ(Keys(), keys) << row;
    }
}

TEST_F(RuleInfo, ABlankObjectOrElementDoesNotEndTheReading) {
    // The first row has a full-width blank as its object and gives no key. The second has one as
    // its element and gives the key without an element. The third must still be read.
    ASSERT_TRUE(Load(RuleFile({"1|B||　|-X", "1|B||-A|　", "1|B||-C|-D"})));
    EXPECT_EQ(Keys(), "1-B-A;1-B-C-D;");
}

TEST_F(RuleInfo, TurnsNamesIntoCodesWithoutRepeats) {
    // All six rows share one key. The first two differ only in a trailing blank and give "2 2"
    // once. An empty or blank colour counts as 9999, and so does a missing type, while the unknown
    // colour 桃 with a full-width blank as its type gives "0 0".
    ASSERT_TRUE(Load(RuleFile({"1|B||-A|-X||赤　|破線", "1|B||-A|-X||赤|破線", "1|B||-A|-X|||実線",
                               "1|B||-A|-X|| |点線", "1|B||-A|-X||任意", "1|B||-A|-X||桃|　"})));
    EXPECT_THAT(Entries(u"1-B-A-X"), ElementsAre("2 2", "9999 1", "9999 7", "9999 9999", "0 0"));
    EXPECT_EQ(rules.GetTypeName(9999), u"任意");
    EXPECT_EQ(rules.GetTypeName(16), u"");

    // In the older layout the columns from the object on stand one further left, so colour and
    // type are in columns 6 and 7 and not in 7 and 8.
    ASSERT_TRUE(Load(RuleFile({"||-A|-X||青|点線"}), {u"電通"}));
    EXPECT_THAT(Entries(u"A-X"), ElementsAre("4 7"));
}

TEST_F(RuleInfo, EveryNameHasItsCode) {
    std::istringstream colors(
        "黒 赤 緑 青 黄色 マジェンタ シアン 白 牡丹 茶 橙 薄緑 明青 青紫 明灰 暗灰");
    std::istringstream types(
        "実線 破線 跳び破線 一点長鎖線 二点長鎖線 三点長鎖線 点線 一点鎖線 二点鎖線 "
        "一点短鎖線 一点二短鎖線 二点短鎖線 二点二短鎖線 三点短鎖線 三点二短鎖線 任意");
    for (int code = 1; code <= 16; ++code) {
        std::string color;
        std::string type;
        colors >> color;
        types >> type;
        ASSERT_TRUE(Load(RuleFile({Cat("1|B||-A|-X||", color, "|", type)})));
        // The codes follow the order of the words above, except that 任意, the sixteenth type, has
        // 9999.
        EXPECT_THAT(Entries(u"1-B-A-X"), ElementsAre(Cat(code, " ", code < 16 ? code : 9999)));
    }
}

TEST_F(RuleInfo, ExpandsKeysThatEndInN) {
    ASSERT_TRUE(Load(RuleFile({"1|B||-A|-Xn||赤|実線", "1|B||-A|-X5||青|実線", "1|B||-A|-YN"})));
    // Only a small n at the end stands for other characters. The rule for YN does not, so Y1 is
    // refused.
    for (const char16_t* name : {u"1-B-A-Y1", u""}) {
        EXPECT_FALSE(rules.ExpandCheck(name, 4));
    }
    // The order of these checks matters: X3 has no figures until ExpandCheck has matched a name
    // with it. The match succeeds although the name goes on after a full-width hyphen, and it adds
    // the figures but not the layer name.
    EXPECT_THAT(Entries(u"1-B-A-X3"), ElementsAre());
    EXPECT_TRUE(rules.ExpandCheck(u"1-B-A-X3－note", 4));
    EXPECT_THAT(Entries(u"1-B-A-X3-other"), ElementsAre("2 1"));
    EXPECT_FALSE(rules.IsExistLayerName(u"1-B-A-X3", 4));

    rules.ExpandRule();  // X3 shares the list, which so doubles before X5 is reached
    EXPECT_TRUE(rules.IsExistLayerName(u"1-B-A-XZ", 4));
    // X5 has a rule of its own, whose "4 1" stays in front of what the expansion adds.
    EXPECT_THAT(Entries(u"1-B-A-X5"), ElementsAre("4 1", "2 1", "2 1"));

    std::string symbols;
    // Tries each printable ASCII character in the place of the n. Neither 0 nor a small letter
    // fits, not even n itself.
    for (char c = ' '; c <= '~'; ++c) {
        if (rules.ExpandCheck(FromUtf8(Cat("1-B-A-X", c)), 4)) symbols += c;
    }
    EXPECT_EQ(symbols, "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(RuleInfo, ReadsWhatSpreadsheetProgramsWrite) {
    // The 図 in the key shows whether a file was decoded rightly.
    const std::string plain = RuleFile({"1|図||-A|-X"});
    const auto declared = [&](std::string_view encoding) {
        return FromUtf8(Replace(plain, "?>", Cat(" encoding='", encoding, "'?>")));
    };
    // The bytes keep the order of the machine, and the mark in front tells the reader which one
    // that is.
    const std::u16string utf16 = u"\uFEFF" + declared("UTF-16");
    // Each variant must give the same single key. Text split by elements, CDATA, comments or
    // entities is joined again. A Data element inside a Comment, a second one in a cell, a Row of
    // another namespace and a Row outside the table must all be ignored, and ss:Index must not
    // move a cell.
    const std::vector<std::string> files{
        "\xEF\xBB\xBF" + plain,
        platform::ToCp932(declared("Shift_JIS")),
        std::string(reinterpret_cast<const char*>(utf16.data()), 2 * utf16.size()),
        Replace(Replace(plain, "<Row>", "<ss:Row>"), "</Row>", "</ss:Row>"),
        Replace(plain, "-X<", "<B xmlns='html'>-</B>\n <I xmlns='html'>&#88;</I><"),
        Replace(plain, "-X<", "<![CDATA[-]]> <!-- c -->X<"),
        Replace(plain, "<Cell>", "<Cell ss:Index='9'><Comment><Data>no</Data></Comment>"),
        Replace(plain, "</Cell>",
                "<PhoneticText xmlns='excel'>ズ</PhoneticText><Data>2</Data></Cell>"),
        Replace(plain, "</Table>", "<Row xmlns='other'><Cell/></Row></Table>" + RowXml("1|B||-C")),
        Replace(Replace(plain, "-X<", "&x;<"), "?>", "?><!DOCTYPE Workbook [<!ENTITY x '-X'>]>"),
    };
    for (const std::string& file : files) {
        ASSERT_TRUE(Load(file)) << rules.LoadError();
        EXPECT_EQ(Keys(), "1-図-A-X;") << file;
    }
}

TEST_F(RuleInfo, KeepsBlankTextWhereXmlSpaceSaysSo) {
    // With its blank kept, the second cell counts as filled and becomes an empty part between two
    // hyphens. An empty cell would give 1-A.
    ASSERT_TRUE(Load(Replace(RuleFile({"1| ||-A"}), "<Table>", "<Table xml:space='preserve'>")));
    EXPECT_EQ(Keys(), "1--A;");
}

TEST_F(RuleInfo, OnlyTheFirstWorksheetHasHeadings) {
    // The text closes the worksheet that WorkbookXml opened, so the rule is the very first row of
    // a second one and must not be skipped as a heading.
    ASSERT_TRUE(Load(WorkbookXml("</Table></Worksheet><Worksheet><Table>" + RowXml("1|B||-A"))));
    EXPECT_EQ(Keys(), "1-B-A;");
}

TEST_F(RuleInfo, FailsAsAWhole) {
    const std::string good = RuleFile({"1|B||-A|-X"});
    const auto with_entity = [&](const std::string& doctype) {
        return Replace(Replace(good, "-X<", "-&x;<"), "?>",
                       "?><!DOCTYPE Workbook " + doctype + ">");
    };
    // The file exists, so a failure cannot come from its being missing.
    folder.Write("secret.txt", "secret");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "line 1: no element found"},
        {Replace(good, "</Workbook>", ""), "no element found"},
        {Replace(good, "ss:Type", "x:Type"), "unbound prefix"},
        {Replace(good, "?>", " encoding='EUC-JP'?>"), "unknown encoding"},
        {with_entity("[<!ENTITY x SYSTEM '" + folder.Path("secret.txt") + "'>]"),
         "external entity"},
        {with_entity("SYSTEM 'secret.txt'"), "external entities"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_FALSE(Load(file));
        EXPECT_THAT(rules.LoadError(), AllOf(HasSubstr("規則.xml: "), HasSubstr(reason)));
        // Nothing may remain of the rows read before the error, even where only the last end tag
        // is missing.
        EXPECT_EQ(Keys(), "");
    }
    // 2147483648 is one more than a signed 32-bit integer can hold, and the last date has
    // full-width digits.
    for (const char16_t* date : {u"2017-03", u"", u"+-1", u"2147483648", u"２０１７"}) {
        EXPECT_FALSE(Load(good, {.date = date}));
    }
    EXPECT_TRUE(Load("<NoRules/>"));
}

TEST_F(RuleInfo, Dumps) {
    // Z comes before A in the file. The layer names keep that order, while the figure map is
    // dumped in the order of its keys.
    ASSERT_TRUE(Load(RuleFile({"1|B||-Z|-Xn||赤|破線", "1|B||-A|||黒|実線"})));
    const std::string rest =
        " FeatureName: TitleName: Str: StartX:0 StartY:0 EndX:0 EndY:0]\r\n\r\n";
    EXPECT_EQ(Dump(), Cat("Dump(チェックルール情報クラス)\r\n"
                          "m_LayerNames->Count=2\r\n"
                          "*** レイヤー名の集合(チェックルール情報クラス)\r\n"
                          "layer_name:1-B-Z-Xn\r\n"
                          "layer_name:1-B-A\r\n"
                          "m_FigureMap->Count=2\r\n"
                          "*** Figureマップ(チェックルール情報クラス)\r\n"
                          "key:1-B-A value:[Color:1 Type:1",
                          rest, "key:1-B-Z-Xn value:[Color:2 Type:2", rest,
                          "m_FigureExpandMap->Count=1\r\n"
                          "*** FigureExpandマップ(チェックルール情報クラス)\r\n"
                          "key:1-B-Z-Xn value:[Color:2 Type:2",
                          rest));
    // A folder that does not exist makes the dump do nothing visible, and must not throw.
    EXPECT_NO_THROW(rules.Dump(FromUtf8(folder.Path("missing/dump.txt"))));
}

}  // namespace
}  // namespace quenfel
