/*
 * Runs the complete check on real files. A sample drawing and its rules go into one temporary
 * folder, and the log and dumps come out in another. The arguments of a run are kept in one
 * object, so a test changes the few that matter to it, starts the run, and compares the returned
 * text and the files written. The fixture owns both folders, so each test starts with an empty
 * output folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Cp932.h"
#include "Support/DrawingCheck.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "Support/Workbooks.h"

namespace quenfel {
namespace {

using platform::FromUtf8;
using platform::ToUtf8;
using support::Cat;
using support::ReadFile;
using support::SourcePath;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Optional;

class Execute : public testing::Test {
protected:
    Execute() { check.log_folder = FromUtf8(output.Path()); }

    // The fixed values are those that a run logs when a test leaves the arguments alone.
    static std::string PropertiesLine(std::string_view layers_only = "False") {
        return Cat(
            "kousyu_number_str=1 zumenkind_str=PL outline_name=土木 outline_type=土木 "
            "outline_date=201703 is_only_layer_check=",
            layers_only, " is_chishitsu_kind=False\r\n");
    }

    std::string Log() const { return output.Read("quenfel_平面.v2_log.txt"); }

    const std::string sample = ReadFile(SourcePath("examples/samples/plan.p21"));
    // The stored result was made for a drawing called plan, so that name is exchanged for the one
    // used here. Replace throws if the name is not found.
    const std::string sample_result =
        support::Replace(ReadFile(SourcePath("tests/data/plan_result.txt")), "plan", "平面.v2");
    support::TempFolder input, output;
    // The second dot shows that only the last extension is dropped: the log is called
    // quenfel_平面.v2_log.txt.
    const std::string drawing = input.Write("平面.v2.p21", sample);
    const std::string rules =
        input.Write("規則.xml", ReadFile(SourcePath("examples/samples/rules.xml")));
    // Built from the two paths, so it must be declared after them, as they must come after the
    // input folder.
    support::DrawingCheck check{drawing, rules};
};

TEST_F(Execute, WritesResultLogAndDumps) {
    const std::string geology = input.Write("地質.xml", support::RuleFile({"1|PL||-GEO"}));
    check.geology_rules = FromUtf8(geology);
    EXPECT_EQ(check.Result(), sample_result);
    EXPECT_THAT(output.FileNames(),
                ElementsAre("dump_平面.v2_RuleInfo.txt", "dump_平面.v2_p21.txt",
                            "dump_平面.v2_rule_chishitsu_info.txt", "quenfel_平面.v2_log.txt"));
    EXPECT_EQ(Log(),
              Cat("p21_file_path=", drawing, "\r\nrule_xml_path=", rules,
                  "\r\nrule_chishitsu_xml_path=", geology, "\r\n", PropertiesLine(),
                  "p21_file_basename=平面.v2 output_dump_foldername=", output.Path(), "\r\n"));
    EXPECT_THAT(output.Read("dump_平面.v2_RuleInfo.txt"), HasSubstr(":1-PL-TTL-FRAM\r\n"));
    EXPECT_THAT(output.Read("dump_平面.v2_rule_chishitsu_info.txt"), HasSubstr(":1-PL-GEO\r\n"));
}

TEST_F(Execute, AsksTheGeologyRulesWhichAlwaysHaveTheNewerLayout) {
    check.outline = u"電通";  // its main rules have the older layout
    check.work_kind = u"25";
    check.layers_only = true;
    EXPECT_THAT(check.Result(), Optional(HasSubstr("D-WORK")));

    // The row begins with 25 and PL as the newer layout wants, and its key makes the finding for
    // D-WORK go away.
    check.geology_rules = FromUtf8(input.Write("地質.xml", support::RuleFile({"25|PL||-WORK"})));
    EXPECT_THAT(check.Result(), Optional(Not(HasSubstr("D-WORK"))));
    CTestQuenfel one_layer;
    // The one-layer check gets the name without its leading D- and must ask the geology rules as
    // well.
    EXPECT_TRUE(check.RunOn(one_layer, u"WORK"));
}

TEST_F(Execute, TheFileNameBeginsAfterABackslash) {
    // Only Windows needs the folder. Elsewhere the backslash is part of the file's name.
    std::filesystem::create_directory(FromUtf8(input.Path("図面")));
    check.drawing = FromUtf8(input.Write("図面\\平面.v2.p21", sample));
    // The stored result names the drawing without a folder, so an equal result shows that the
    // folder has not got into it.
    EXPECT_EQ(check.Result(), sample_result);
    EXPECT_THAT(Log(), HasSubstr("\np21_file_basename=平面.v2 "));
}

TEST_F(Execute, DumpsEveryKindOfFeature) {
    // Overwrites the sample under the same path, so the arguments of the run still fit.
    input.Write("平面.v2.p21", ReadFile(SourcePath("tests/data/every_kind.p21")));
    ASSERT_TRUE(check.Result());
    // The first line of the dump holds the full path, which changes with the temporary folder and
    // so cannot be in the stored text.
    const std::string expected = Cat("InputFilename(入力ファイル名):", drawing, "\n",
                                     ReadFile(SourcePath("tests/data/every_kind_dump.txt")));
    EXPECT_EQ(ToUtf8(platform::FromCp932(output.Read("dump_平面.v2_p21.txt"))),
              support::Replace(expected, "\n", "\r\n"));
}

TEST_F(Execute, AppendsABlockForEachRun) {
    // The result gathers in the checker, so both runs must use the same one.
    CQuenfel checker;
    EXPECT_EQ(checker.GetCheckResult(), u"");
    EXPECT_TRUE(check.RunOn(checker) && check.RunOn(checker));
    EXPECT_EQ(ToUtf8(checker.GetCheckResult()), sample_result + sample_result);
}

TEST_F(Execute, ADrawingThatCannotBeReadAddsNothing) {
    // Half a drawing can be opened but not read to its end.
    input.Write("平面.v2.p21", sample.substr(0, sample.size() / 2));
    CQuenfel checker;
    EXPECT_FALSE(check.RunOn(checker));
    EXPECT_EQ(checker.GetCheckResult(), u"");
    EXPECT_THAT(output.FileNames(), ElementsAre("quenfel_平面.v2_log.txt"));
    // The log stops after the arguments: the line with the base name, which a successful run adds,
    // is not there.
    EXPECT_THAT(Log(), EndsWith(PropertiesLine()));
}

TEST_F(Execute, ARuleFileThatCannotBeLoadedFailsTheRun) {
    // Each round breaks one path. The first has missing geology rules beside good main rules. The
    // last statement of the loop then puts the good path into geology_rules, so the second round
    // fails because of the main rules alone.
    for (std::u16string* path : {&check.geology_rules, &check.rules}) {
        *path = FromUtf8(input.Path("missing.xml"));
        const std::string last_line =
            Cat("\ncannot load the rule file ", ToUtf8(*path), ": the file does not exist\r\n");
        CQuenfel checker;
        EXPECT_FALSE(check.RunOn(checker));
        EXPECT_EQ(checker.GetCheckResult(), u"");
        EXPECT_THAT(Log(), EndsWith(last_line));
        // Four files are also what a successful run with geology rules leaves, so a failed load
        // does not hold back the dumps.
        EXPECT_EQ(output.FileNames().size(), 4U);

        CTestQuenfel one_layer;
        EXPECT_FALSE(check.RunOn(one_layer, u"STR-DIM"));
        EXPECT_EQ(one_layer.GetCheckResult(), u"");
        EXPECT_THAT(Log(), EndsWith(last_line));
        check.geology_rules = check.rules;
    }
}

TEST_F(Execute, LogsAnErrorOnOneLine) {
    // The line break is part of the value. The log shows a blank instead, so the message stays in
    // one line.
    check.work_kind = u"1\n2";
    EXPECT_FALSE(check.Result());
    EXPECT_THAT(Log(),
                EndsWith("\nthe work-kind number \"1 2\" is not a decimal 32-bit integer\r\n"));
}

TEST_F(Execute, NeedsTheOutputFolderOnlyForLogging) {
    check.log_folder += u"/missing";
    EXPECT_FALSE(check.Result());

    CQuenfel checker;
    // With logging off, the same drawing and rules pass and nothing is written into the folder,
    // neither a log nor a dump.
    EXPECT_TRUE(checker.Execute(check.drawing, check.rules, u"", false, false, u"", u"", u"0", u"0",
                                u"", FromUtf8(output.Path()), /*is_no_logging=*/true));
    EXPECT_THAT(output.FileNames(), ElementsAre());
}

TEST_F(Execute, APathWithoutAShiftJisFormNamesNoOtherFile) {
    // The letter é has no Shift_JIS form, and a lossy conversion could turn it into e or a
    // question mark. Those files exist and are readable, so a run that opened one of them would
    // succeed and fail the test.
    input.Write("é.p21", sample);
    input.Write("e.p21", sample);
#ifndef _WIN32
    // Windows does not allow a question mark in a file name.
    input.Write("?.p21", sample);
#endif
    EXPECT_FALSE(support::DrawingCheck(input.Path("é.p21"), rules).Result());
    // Cut off at the null character, this path would name the existing rule file.
    EXPECT_FALSE(support::DrawingCheck(drawing, rules + '\0').Result());

    std::filesystem::create_directory(FromUtf8(output.Path("〜")));  // its look-alike is "～"
    std::filesystem::create_directory(FromUtf8(output.Path("～")));
    check.log_folder = FromUtf8(output.Path("〜"));
    EXPECT_TRUE(check.Result());
    // The rule dump is written under the UTF-16 path and arrives. The dump of the drawing takes a
    // CP932 path, which this folder does not have, so it is left out and must not land in the
    // folder with the similar name.
    EXPECT_TRUE(std::filesystem::exists(FromUtf8(output.Path("〜/dump_平面.v2_RuleInfo.txt"))));
    EXPECT_FALSE(std::filesystem::exists(FromUtf8(output.Path("〜/dump_平面.v2_p21.txt"))));
    EXPECT_TRUE(std::filesystem::is_empty(FromUtf8(output.Path("～"))));
}

TEST_F(Execute, RefusesForbiddenCharactersBeforeWritingAnything) {
    check.drawing = FromUtf8(input.Path("a|b.p21"));
    EXPECT_FALSE(check.Result());
    // Not even a log appears, whereas a drawing that exists but cannot be read leaves one.
    EXPECT_THAT(output.FileNames(), ElementsAre());
}

TEST_F(Execute, ChecksOneLayerName) {
    check.layers_only = true;
    CTestQuenfel checker;
    EXPECT_TRUE(check.RunOn(checker, u"STR-STR9"));
    // The check of a single name writes no dumps, and its log begins with the name instead of the
    // paths.
    EXPECT_THAT(output.FileNames(), ElementsAre("quenfel_平面.v2_log.txt"));
    EXPECT_EQ(Log(), "layer_name=STR-STR9\r\n" + PropertiesLine("True"));
    EXPECT_FALSE(check.RunOn(checker, u"NEW"));

    check.layers_only = false;  // fails at the first feature, and leaves the block open
    EXPECT_FALSE(check.RunOn(checker, u"STR-STR9"));
    // The runs add up in one result: a block without findings, one for the unknown name, and the
    // beginning of a third. The one-layer check names no target file, and it puts C- in front of
    // the name.
    const std::string start = "<ErrorInfo>\n<TargetFile></TargetFile>\n";
    EXPECT_EQ(ToUtf8(checker.GetCheckResult()),
              Cat(start, "<IsError>False</IsError>\n</ErrorInfo>\n", start,
                  "<NotFoundLayer LayerName=\"C-NEW\" /> \\土木\\1\\PL\n"
                  "<IsError>True</IsError>\n</ErrorInfo>\n",
                  start));
}

}  // namespace
}  // namespace quenfel
