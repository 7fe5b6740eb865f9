// What the library delivers for every_kind.p21 is pinned by that drawing's dump, in RunTest.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Cp932.h"
#include "Platform/Utf8.h"
#include "Support/DrawingBuilder.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "common_lib_AP202.h"

namespace {

using support::Cat;
using support::Repeat;
using support::Replace;
using testing::ElementsAre;
using testing::HasSubstr;

// Test sources are UTF-8, while the library takes paths and returns text in code page 932, so both
// sides of a comparison go through here.
std::string ShiftJis(std::string_view utf8) {
    return platform::ToCp932(platform::FromUtf8(utf8));
}

// The open drawing is state of the library, not of this object, as SXFclose_AP202 takes no handle.
// The destructor closes it so that the next test starts without one, and does so before the member
// folder is destroyed. The read functions fill name, record and end_flag, so a value lasts only
// until the next read.
class SxfLibrary : public testing::Test {
protected:
    ~SxfLibrary() override { SXFclose_AP202(); }

    // Returns true for the result 0. Of the four texts only author is kept; the other three share
    // one buffer that is never read.
    bool OpenPath(const std::string& path) {
        SxfText other{};
        return SXFopen_AP202(ShiftJis(path).data(), 0, 0, 0, 0, 2, 2, author, other, other,
                             other) == 0;
    }

    bool Open(std::string_view file) { return OpenPath(folder.Write("a.p21", file)); }

    // Takes one message from the library and copies it into the returned string. The text is empty
    // when there is no message.
    static std::string PopMessage() {
        char* message = nullptr;
        char* function = nullptr;
        std::int32_t code = 0;
        SXFPopMsg_AP202(message, &code, function);
        return message;
    }

    /// "KIND layer colour line-type" for the features of all sheets and composite figures.
    std::vector<std::string> Features(std::string_view file) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns one. After a failure the loops still run.
        EXPECT_TRUE(Open(file)) << PopMessage();
        std::vector<std::string> features;
        for (const SxfAssemblyType type : {kSxfCompositeFigure, kSxfSheet}) {
            // Reading an assembly's name also selects it, and the inner loop then delivers the
            // features of that assembly until the count is no longer positive.
            while (SXFread_assembly_name_AP202(type, record, &end_flag) > 0) {
                while (SXFread_next_feature_AP202(name, record, &end_flag) > 0) {
                    // Whatever kind name tells, the record is read through the style fields at its
                    // start. Geometry is not compared, so a changed coordinate would go unnoticed
                    // here.
                    const auto& style = *static_cast<const Feature_StructDF*>(record);
                    features.push_back(
                        Cat(name, " ", style.layer, " ", style.color, " ", style.type));
                }
            }
        }
        return features;
    }

    /// The sample with its lines of instances, and its ids, changed.
    std::string Rewritten(const std::function<void(std::vector<std::string>&)>& change_lines,
                          const std::function<std::uint64_t(std::uint64_t)>& change_id) const {
        // The data section is cut into lines, changed and joined again without the newlines that
        // getline removed. Moving lines is harmless only while each instance stands on a line of
        // its own.
        const std::size_t begin = sample.find("#1=");
        const std::size_t end = sample.rfind("ENDSEC");
        std::istringstream data(sample.substr(begin, end - begin));
        std::vector<std::string> lines;
        for (std::string line; std::getline(data, line);) lines.push_back(line);
        change_lines(lines);

        std::string file = sample.substr(0, begin);
        const std::regex reference("#([0-9]+)");
        for (std::string rest : lines) {
            // Copies the text before each reference, then the reference with its new number. With
            // 1000 - id, "#4,#9,#1" becomes "#996,#991,#999". The suffix is turned into a new
            // string before rest is overwritten, which matters because match points into rest.
            for (std::smatch match; std::regex_search(rest, match, reference);
                 rest = match.suffix()) {
                file += Cat(match.prefix(), "#", change_id(std::stoull(match[1])));
            }
            file += rest;
        }
        return file + sample.substr(end);
    }

    const std::string sample = support::ReadFile(support::SourcePath("tests/data/every_kind.p21"));
    support::TempFolder folder;
    SxfText author{};
    SxfText name{};
    void* record = nullptr;
    std::int32_t end_flag = 0;
};

TEST_F(SxfLibrary, OrderAndSpacingOfIdsDoNotMatter) {
    const std::vector<std::string> expected = Features(sample);
    // Guards against a comparison of two empty lists, which would pass without having tested
    // anything.
    ASSERT_EQ(expected.size(), 29U);

    // The fixed seed makes a failure repeatable. The generator runs on from one numbering to the
    // next, so each gets its own order.
    std::mt19937 random(1);
    const auto keep_order = [](std::vector<std::string>&) {};
    const auto shuffle = [&](std::vector<std::string>& lines) {
        // Tables and assemblies are numbered in file order, so they stay where they are.
        std::shuffle(lines.begin() + 13, lines.end() - 21, random);
    };
    // A numbering must never give two instances the same id, or the file is refused. The first one
    // yields #0, the second reverses the order. In the third 14 becomes 518 and 15 becomes 34; as
    // 521 is prime, ids below it stay distinct. The last one goes up to the largest 64-bit number,
    // which no shifted id can equal because its low 40 bits are zero.
    const std::vector<std::function<std::uint64_t(std::uint64_t)>> numberings{
        [](std::uint64_t id) { return id - 1; },
        [](std::uint64_t id) { return 1000 - id; },
        [](std::uint64_t id) { return id * 37 % 521; },  // ascending runs that interleave
        [](std::uint64_t id) { return id == 40 ? UINT64_MAX : id << 40; },
    };
    for (const auto& numbering : numberings) {
        EXPECT_EQ(Features(Rewritten(keep_order, numbering)), expected);
        EXPECT_EQ(Features(Rewritten(shuffle, numbering)), expected);
    }
}

TEST_F(SxfLibrary, BlanksAndCommentsMayStandBetweenAnyTokens) {
    // The inserted comment holds a quote, a semicolon and a parenthesis, each of which would
    // derail a reader that looks for tokens inside comments.
    const std::string spaced = Replace(Replace(sample, "(", "\r\n(\t/* '; ) */"), "=", " /***/= ");
    const std::size_t data = sample.find("DATA;");
    // The header is taken unchanged from the sample, since a parenthesis within its strings would
    // have been altered too.
    EXPECT_EQ(Features(sample.substr(0, data) + spaced.substr(spaced.find("DATA;"))),
              Features(sample));
}

TEST_F(SxfLibrary, NoTokenIsLostWhereTheReadWindowEnds) {
    const std::vector<std::string> expected = Features(sample);
    // Each round moves the data section on by 23 bytes, so that the end of the window falls on
    // different places within the tokens. The padding consists of asterisks, each of which might
    // begin the end of the comment.
    for (std::size_t padding = 56'000; padding < 66'000; padding += 23) {
        const std::string comment = "DATA;/*" + std::string(padding, '*') + "*/";
        ASSERT_EQ(Features(Replace(sample, "DATA;", comment)), expected) << padding;
    }
}

TEST_F(SxfLibrary, DecodesStrings) {
    // \S\1 adds 0x80 to '1' (0x31) and gives 0xB1, the same sign as \X\B1. Characters that code
    // page 932 lacks become one question mark each, even when written as a surrogate pair, and so
    // does a NUL, which would end the C string. Line ends inside a string vanish, even between hex
    // digits. Backslashes that start no directive stay. In the last case 'a' and 127 characters of
    // two bytes make 255 bytes; the 200 written ones are cut between characters, not within one.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(\X2\56F39762\X0\ a\\b''c)", "図面 a\\b'c"},
        {R"(\X\B1\S\1\S\'\X4\000056F3\X0\)", "±±§図"},
        {R"(\X\E9\X2\D83DDE00\X0\\X4\0001F600\X0\)", "???"},
        {R"(a\X\00b)", "a?b"},
        {"O'\r\n'Neil", "O'Neil"},
        {"wrap\r\nped \\X2\\56\nF3\\X0\\", "wrapped 図"},
        {R"(C:\plans\a.p21)", R"(C:\plans\a.p21)"},
        {ShiftJis("表X2") + "\\\\" + ShiftJis("ソ"), "表X2\\ソ"},  // trail bytes 0x5C
        {"a\\X2\\" + Repeat("56F3", 200) + "\\X0\\", "a" + Repeat("図", 127)},
    };
    for (const auto& [written, expected] : cases) {
        ASSERT_TRUE(Open(Replace(sample, "'author'", "'" + written + "'"))) << PopMessage();
        EXPECT_EQ(author, ShiftJis(expected)) << written;
    }
}

TEST_F(SxfLibrary, RefusesAFileThatIsCutAnywhere) {
    // Runs from the empty file to the one that lacks just its last semicolon.
    for (std::size_t size = 0; size <= sample.rfind(';'); ++size) {
        ASSERT_FALSE(Open(sample.substr(0, size))) << size;
    }
    EXPECT_THAT(PopMessage(), HasSubstr("cut short"));
}

TEST_F(SxfLibrary, RefusesDamageAndSaysWhereItIs) {
    struct Case {
        std::string from, to, message;
    };
    // Some messages end in a punctuation mark on purpose: "#1=" cannot match #142, and
    // "PRESENTATION," cannot match a longer entity name. The string with a NUL is given its
    // length, as it would otherwise end at the NUL. Renaming #101 to #99 leaves the references to
    // #101 without a target, and #50 naming itself is the shortest possible circle.
    const std::vector<Case> cases{
        {"ISO-10303-21;\nHEADER", "%PDF-1.4", "line 1: this is no ISO 10303-21 file"},
        {"ASSOCIATIVE_DRAUGHTING", "AUTOMOTIVE_DESIGN", "but AUTOMOTIVE_DESIGN"},
        {"AP202_mode", "feature_mode", ".sfc"},
        {"EXTERNAL_SOURCE(IDENTIFIER('fonts'))", "X(1 2)", "line 21: syntax error"},
        {"'fonts'", "1.E", "line 21: syntax error"},
        {"'fonts'", R"('\X2\56F\X0\')", "line 21: a string holds a malformed"},
        {"'fonts'", std::string("'a\0'", 4), "line 21: syntax error"},
        {"'fonts'", Repeat("(", 100'000), "line 21: lists are nested too deeply"},
        {"#12=", "#99999999999999999999=", "line 21: an instance number is too large"},
        {"END-ISO-10303-21;", "END-ISO-10303-21;#1=A();", "expected the end of the file"},
        {"#13=", "#7=", "#7: the id is used twice"},
        {"#13=", "#12=", "#12: the id is used twice"},
        {"#101=", "#99=", "refers to #101, which does not exist"},
        {"(#290,", "(#289,", "#291=DRAWING_SHEET_REVISION: refers to #289"},
        {"#4,#9,#1)", "#1,#9,#1)", "#20=CURVE_STYLE: refers to #1=DRAUGHTING_PRE_DEFINED_COLOUR"},
        {"#4,#9,#1)", "$,#9,#1)", "#20=CURVE_STYLE: expected a reference"},
        {"(#25),#48)", "(#25),#40)", "#102=ANNOTATION_CURVE_OCCURRENCE: refers to #40"},
        {"(#25),#48)", "(#28),#48)", "but needs CURVE_STYLE"},
        {"((#28),#120)", "((#28),#40)", "but needs a text literal"},
        {"(0.,5.)", "(0.,1.E999)", "#40=CARTESIAN_POINT: a number is out of range"},
        {"#50=TRIMMED_CURVE(' ',#49", "#50=TRIMMED_CURVE(' ',#50", "circular"},
        {".T.,#50)", ".T.,#152)", "#152=COMPOSITE_CURVE: the references to its segments are circ"},
        {".T.,#54)", ".T.,#40)", "#55=COMPOSITE_CURVE_SEGMENT: refers to #40"},
        {"#502=PRESENTATION_LAYER_ASSIGNMENT('D-STR-DIM',' ',(#200,#203))", "#502=PRESENTATION()",
         "#505=PRESENTATION_LAYER_USAGE: refers to #502=PRESENTATION,"},
        {"USAGE(#502", "USAGE(#599", "refers to #599, which does not exist"},
        {"(#200,#203)", "(#46,#203)", "#502=PRESENTATION_LAYER_ASSIGNMENT: refers to #46"},
        {"(#200,#203)", "(#45,#203)", "#502=PRESENTATION_LAYER_ASSIGNMENT: refers to #45"},
        {"' ',(#142)", "' ',(#1)", "#500=PRESENTATION_LAYER_ASSIGNMENT: refers to #1="},
        {"(#290,#101", "(#290,#21", "#291=DRAWING_SHEET_REVISION: refers to #21"},
        {"(#45,#100,", "(#45,#40,", "#300=DRAUGHTING_SUBFIGURE_REPRESENTATION: refers to #40"},
        {"#8=(", "#8=(" + Repeat("A()", 14), "an instance has too many records"},
        {"(#45,#100,", "(#45,#142,", "#300=DRAUGHTING_SUBFIGURE_REPRESENTATION: the placements"},
        {"(#201,#202,#200)", "(#201,#202)", "#210=DRAUGHTING_CALLOUT: the callout has neither"},
        {"(#201,#202,#200)", "(#210,#200)", "but needs an occurrence"},
        {"DRAWING_SHEET_REVISION", "OTHER", "no sheet"},
        {"'D-STR-DIM'", "'" + Repeat("x", 257) + "'",
         "#502=PRESENTATION_LAYER_ASSIGNMENT: the layer"},
    };
    for (const auto& [from, to, message] : cases) {
        // A replacement that no longer finds its text in the sample leaves the file intact, and
        // the case then fails here because the file opens.
        EXPECT_FALSE(Open(Replace(sample, from, to))) << message;
        EXPECT_THAT(PopMessage(), HasSubstr(message));
    }
    // Together with the last case, which has 257 characters, this pins the longest accepted layer
    // name at 256.
    EXPECT_TRUE(Open(Replace(sample, "D-STR-DIM", Repeat("x", 256))));
    EXPECT_EQ(PopMessage(), "");
}

TEST_F(SxfLibrary, AFigurePlacedTwiceInAnotherIsNoCircle) {
    // The search for circles must tell a figure it is still inside from one it has already
    // finished; merely marking figures as seen would refuse the second #142.
    EXPECT_THAT(Features(Replace(sample, "(#210,", "(#142,#142,#210,")),
                testing::Contains(testing::StartsWith("SFIG_LOCATE")).Times(3));
}

TEST_F(SxfLibrary, ACalloutThatIsNoFeatureHidesNoItem) {
    // The added callout names #203 and #121, yet both must still be delivered as if it were not
    // there.
    const std::string unlisted = "#218=LEADER_DIRECTED_CALLOUT(' ',(#203,#121));#220=";
    EXPECT_EQ(Features(Replace(sample, "#220=", unlisted)), Features(sample));
    EXPECT_EQ(Features(Replace(sample, "((#202))STRUCTURED", "((#121))STRUCTURED")),
              Features(sample));
}

TEST_F(SxfLibrary, ListsMayNameCalloutsMappedItemsAndUnknownEntities) {
    EXPECT_EQ(Features(Replace(sample, "(#200,#203)", "(#200,#203,#210,#141,#220)")),
              Features(sample));
    // Named directly by the sheet's list, #141 becomes a feature of its own, with 0 for layer,
    // colour and line type.
    EXPECT_THAT(Features(Replace(sample, "(#290,", "(#290,#141,")),
                testing::Contains("ANNOTATION_SYMBOL 0 0 0"));
}

TEST_F(SxfLibrary, ASegmentOfABoundaryMayBeACompositeCurve) {
    // The segment now leads to #56 instead of #48. The nested curve does not appear by name; what
    // is delivered is a flat list of simple segments.
    ASSERT_TRUE(Open(Replace(sample, ".T.,#48)", ".T.,#56)"))) << PopMessage();
    ASSERT_EQ(SXFread_assembly_name_AP202(kSxfCompositeCurve, record, &end_flag), 1);
    std::vector<std::string> segments;
    while (SXFread_next_feature_AP202(name, record, &end_flag) > 0) segments.emplace_back(name);
    EXPECT_THAT(segments, ElementsAre("SPLINE", "ARC"));
}

TEST_F(SxfLibrary, RefusesWhatIsNoFile) {
    EXPECT_FALSE(OpenPath(folder.Path("missing.p21")));
    EXPECT_THAT(PopMessage(), HasSubstr("does not exist"));
    // Path() without a name is the folder itself.
    EXPECT_FALSE(OpenPath(folder.Path()));
    EXPECT_THAT(PopMessage(), HasSubstr("folder"));
    EXPECT_FALSE(Open(""));
    EXPECT_THAT(PopMessage(), HasSubstr("empty"));
}

TEST_F(SxfLibrary, GivesNoStyleACodeThatEscapesTheCheck) {
    support::DrawingBuilder drawing;
    // These colours use up the codes 17 to 9998, so the next in turn would be 9999. The line's
    // colour is expected to get 10000 instead, while its line type gets 17, the first code of its
    // own count.
    for (int code = 17; code < 9999; ++code) drawing.Add("COLOUR_RGB(' ',0.,0.,0.)");
    drawing.PutOnSheet(drawing.Line({.colour = "mauve", .linetype = "wavy"}, 0, 0));
    EXPECT_THAT(Features(drawing.Finish()), ElementsAre("LINE 1 10000 17"));
}

TEST_F(SxfLibrary, CallsOutOfOrderDeliverNothing) {
    // The flag is set back to 0 after each check, so the next call has to raise it itself and
    // cannot pass on an old value.
    const auto expect_end = [&](std::int32_t number) {
        EXPECT_EQ(number, 0);
        EXPECT_EQ(std::exchange(end_flag, 0), 1);
    };
    ASSERT_TRUE(Open(sample));
    expect_end(SXFread_next_feature_AP202(name, record, &end_flag));
    expect_end(SXFread_table_AP202(8, name, &end_flag));
    ASSERT_EQ(SXFread_assembly_name_AP202(kSxfSheet, record, &end_flag), 1);
    // A request for an unknown type also drops the sheet selected just before, which is why the
    // next read of a feature finds nothing.
    expect_end(SXFread_assembly_name_AP202(0, record, &end_flag));
    expect_end(SXFread_next_feature_AP202(name, record, &end_flag));

    ASSERT_FALSE(Open("damaged"));  // must not leave the earlier drawing open
    expect_end(SXFread_table_AP202(kSxfLineWidths, name, &end_flag));
    expect_end(SXFread_assembly_name_AP202(kSxfCompositeFigure, record, &end_flag));
    // Closing without an open drawing reports an error. The destructor does the same once more and
    // ignores the result.
    EXPECT_LT(SXFclose_AP202(), 0);
}

}  // namespace
