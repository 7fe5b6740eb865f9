// Whole files, through the four exported functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/Files.h"
#include "Support/PdfBuilder.h"
#include "Support/PdfCheck.h"
#include "Support/Strings.h"

namespace {

using support::Cat;
using support::OnePage;
using support::PdfAnswers;
using support::PdfBuilder;
using support::Replace;
using support::Stream;

// The fields are the result code, the answer on bookmarks and the answer on thumbnails, in this
// order.
constexpr PdfAnswers kNeither{0, 0, 0};
constexpr PdfAnswers kBookmarks{0, 1, 0};
constexpr PdfAnswers kThumbnails{0, 0, 1};
constexpr PdfAnswers kBoth{0, 1, 1};

// Adds a newline to each copy. A FatalError() ends in one already, so there an empty line follows
// each copy.
std::string Twice(const std::string& message) {
    return message + "\n" + message + "\n";
}

// The numbers are values of CosType as they appear in messages: 2 is a number, 4 a name, 5 an
// array, 6 a dictionary and 7 a stream.
std::string CastError(int expected, int read) {
    return Cat("cast error : expected type = ", expected, ", read type = ", read);
}

std::string FatalError(std::string_view unit, int line) {
    return Cat("fatal error : file=", unit, ", line=", line, "\n");
}

/// One page, with `changes` in place of or besides its objects.
PdfBuilder Objects(PdfBuilder::Objects changes = {}) {
    // merge() skips keys that the target already has, so an entry in `changes` wins over the
    // default object of the same number. With {2, ...} given, only 1 and 3 are taken from
    // OnePage().
    changes.merge(OnePage());
    return PdfBuilder().Add(changes);
}

// A key in `trailer_keys` that the builder writes as well, such as /Size, takes the place of the
// builder's value when the file is read.
std::string WithTable(const PdfBuilder::Objects& changes = {}, std::string_view trailer_keys = "") {
    return Objects(changes).Table(trailer_keys).Finish();
}

// The cross-reference stream is object 4, the first number after the three objects of OnePage().
std::string WithStream(std::string_view keys = "") {
    return Objects().XRefStream(4, keys).Finish();
}

/// The page is object 3, the only one in object stream 4.
PdfBuilder PageInObjectStream(std::string_view keys = "") {
    // Objects() has already written an object 3 without a thumbnail. The stream's entry replaces
    // that one, so an answer of kThumbnails proves that the page was taken from the stream.
    return Objects().AddObjectStream(4, {{3, "<</Type/Page/Thumb 1>>"}}, keys);
}

// Runs a file through the library and keeps what it printed. `messages` belongs to the latest
// check alone, so it has to be compared before the next one.
class Ostrel : public testing::Test {
protected:
    struct Refusal {
        std::string file;
        int code;
        std::string message;
    };

    // GoogleTest allows one capture of stderr at a time, so each CaptureStderr() needs its
    // GetCapturedStderr() before another check starts.
    PdfAnswers CheckPath(const std::string& path) {
        testing::internal::CaptureStderr();
        const PdfAnswers answers = support::CheckPdf(path);
        messages = testing::internal::GetCapturedStderr();
        return answers;
    }

    PdfAnswers Check(std::string_view file) { return CheckPath(folder.Write("a.pdf", file)); }

    void ExpectRefused(const std::vector<Refusal>& cases) {
        for (const auto& [file, code, message] : cases) {
            // A refused file answers 0 to both questions, whatever it contains.
            EXPECT_EQ(Check(file), (PdfAnswers{code, 0, 0})) << message;
            // Compares the end only, so warnings printed before the refusal do not matter.
            EXPECT_THAT(messages, testing::EndsWith(Twice(message)));
        }
    }

    support::TempFolder folder;
    std::string messages;
};

TEST_F(Ostrel, ReadsTheFilesOfRealProducers) {
    const std::vector<std::pair<std::string, PdfAnswers>> cases{
        {"linearized_both.pdf", kBoth},
        {"linearized_object_streams_neither.pdf", kNeither},
        {"object_streams_both.pdf", kBoth},
        {"word_processor_bookmarks.pdf", kBookmarks},
    };
    for (const auto& [name, answers] : cases) {
        EXPECT_EQ(CheckPath(support::SourcePath("tests/data/" + name)), answers) << name;
        // Silence is part of the expectation: a single warning about one of these files fails the
        // test.
        EXPECT_EQ(messages, "") << name;
    }
}

// Each string becomes object 4, to which the catalog's /Outlines refers. A Count of 0.5 is enough,
// so it must not be cut to an integer before it is compared with 0. `0 0 R` quietly means no
// object, whereas 99 lies beyond the table and is a fatal error that is printed but still answers
// kNeither.
TEST_F(Ostrel, JudgesBookmarks) {
    struct Case {
        std::string outlines;
        PdfAnswers answers;
        // The initialiser lets a row leave this out, which means that nothing may be printed.
        std::string messages{};
    };
    const std::vector<Case> cases{
        {"<</Count 0.5>>", kBookmarks},
        {"<</Count -1/First null>>", kBookmarks},
        {"<</Count 0>>", kNeither},
        {"<</First 0 0 R>>", kNeither},
        {"0 0 R", kNeither},
        {"4 0 R", kNeither},  // a cycle
        {"]", kNeither},
        {"[]", kNeither, Twice(CastError(6, 5))},
        {"<</Count/A/First 1>>", kNeither, Twice(CastError(2, 4))},
        {"99 0 R", kNeither, Twice(FatalError("CosLayer", 216))},
    };
    for (const Case& c : cases) {
        const std::string file =
            PdfBuilder().Add(OnePage("/Outlines 4 0 R")).Add({{4, c.outlines}}).Table().Finish();
        EXPECT_EQ(Check(file), c.answers) << c.outlines;
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(Ostrel, EveryPageNeedsAThumbnailOfAnyValue) {
    // Object 5 is an inner node with two pages: object 4 and a dictionary written directly into
    // Kids. Their Thumb values are null and a reference to 99, a number outside the table.
    // Following that reference would be an error, so the key's presence has to be enough.
    const auto with_kids = [](const std::string& kids) {
        return WithTable({{2, "<</Type/Pages/Count 2/Kids[" + kids + "]>>"},
                          {4, "<</Type/Page/Thumb null>>"},
                          {5, "<</Type/Pages/Kids[4 0 R<</Type/Page/Thumb 99 0 R>>]>>"}});
    };
    EXPECT_EQ(Check(with_kids("5 0 R")), kThumbnails);
    // The same page may appear twice and counts as two, which matches Count 2. A Pages node
    // reached twice is refused, as RefusesDamagedPageTrees shows.
    EXPECT_EQ(Check(with_kids("4 0 R 4 0 R")), kThumbnails);
    // Page 3 has no Thumb, and one such page is enough for the answer 0.
    EXPECT_EQ(Check(with_kids("3 0 R 4 0 R")), kNeither);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(Check(with_kids("5 0 R 3 0 R")), kNeither);
    // Node 5 contributes two pages and page 3 is the third, against a Count of 2.
    EXPECT_EQ(messages,
              "warning : top-level Pages Count(2) is different from parsed page count(3)\n");
    // A tree without pages answers 0, although no page lacks a thumbnail.
    EXPECT_EQ(Check(with_kids("")), kNeither);
}

TEST_F(Ostrel, KeepsOneDocumentOpenAndAnswersAlikeEachTime) {
    // Walking this chain for every question would use up the document's budget.
    constexpr int kLast = 2'000;
    PdfBuilder pdf;
    pdf.Add(OnePage("/Outlines 4 0 R", "/Thumb 1")).Add({{kLast, "<</Count 1>>"}});
    // Objects 4 to 1,999 each hold just a reference to the next number, so 1,996 steps lead from
    // /Outlines to the dictionary in object 2,000. Asked 20,000 times, that would be almost 40
    // million steps.
    for (int number = 4; number < kLast; ++number) pdf.Add({{number, Cat(number + 1, " 0 R")}});
    ASSERT_EQ(StartPDFCheck(folder.Write("a.pdf", pdf.Table().Finish()).c_str()), 0);
    int answers = 0;
    while (answers < 20'000 && CheckDocBookmark() == 1) ++answers;
    EXPECT_EQ(answers, 20'000);
    EXPECT_EQ(CheckPath("ignored, since a document is open"), kBoth);
    EndPDFCheck();
    // Both answers were 1 while the document was open. After EndPDFCheck() they must add up to 0.
    EXPECT_EQ(CheckDocBookmark() + CheckPageThumbnail(), 0);
}

TEST_F(Ostrel, RefusesWhatIsNoFileOfLessThan2GiB) {
    std::vector paths{folder.Path("missing.pdf"), folder.Path()};
#ifndef _WIN32  // where the files would not be sparse
    // 2 GiB is one byte more than a signed 32-bit size can hold, and 4 GiB cut to 32 bits is 0.
    // The type is wide enough that `4 << 30` does not overflow.
    for (const std::uintmax_t gibibytes : {2U, 4U}) {
        // Starts as a valid file, so its size is the one thing that can get it refused.
        paths.push_back(folder.Write(Cat(gibibytes, ".pdf"), WithTable()));
        std::filesystem::resize_file(paths.back(), gibibytes << 30);
    }
#endif
    for (const std::string& path : paths) {
        EXPECT_EQ(CheckPath(path).code, 1) << path;
        EXPECT_EQ(messages, Twice("can't open pdf file"));
    }
}

TEST_F(Ostrel, OffsetsCountFromAHeaderThatMayEndTheFirstWindow) {
    const std::string file = PageInObjectStream().XRefStream(5).Finish();
    // 1,019 bytes and the five of `%PDF-` fill exactly 1,024. With one byte more the mark is cut
    // off and not found. The offsets inside the file know nothing of the bytes in front, so they
    // have to be counted from the header.
    EXPECT_EQ(Check(std::string(1019, 'x') + file), kThumbnails);
    ExpectRefused({{std::string(1020, 'x') + file, 2, "header mark not found"}});
}

TEST_F(Ostrel, TheNewestOfThousandsOfSectionsWins) {
    // Runs once with tables and once with cross-reference streams, as both kinds of section have
    // to follow the same rule.
    for (const bool has_streams : {false, true}) {
        PdfBuilder pdf;
        const auto end_section = [&](const std::string& keys) {
            has_streams ? pdf.XRefStream(5, keys) : pdf.Table(keys);
        };
        pdf.Add(OnePage("/Outlines 4 0 R")).Add({{4, "<</Count 1>>"}});
        end_section("");
        // The entry that frees 4 names the next free object, 6, where others have their offset.
        pdf.Add({{3, "<</Type/Page/Thumb 1>>"}}).SetEntry(4, {0, 6, 1}).Free(6);
        // LastSection() is evaluated before the new section is written, so it names the one
        // before. The chain ends up with 20,001 sections. The new page 3 has a thumbnail and 4 is
        // free, so an old entry that won would change the answer.
        for (int i = 0; i < 20'000; ++i) end_section(Cat("/Prev ", pdf.LastSection()));
        EXPECT_EQ(Check(pdf.Finish()), kThumbnails);
        EXPECT_EQ(messages, "");
    }
}

// Decoding it anew for each page would go far over the budget.
TEST_F(Ostrel, DecodesAnObjectStreamOnceForThousandsOfPages) {
    PdfBuilder::Objects pages;
    std::string kids;
    // Starts at 10 to stay clear of the page tree and of the streams 4 and 5. That makes 9,990
    // pages, and Count is taken from the map so that no warning appears.
    for (int number = 10; number < 20'000; ++number) {
        pages[number] = "<</Type/Page/Thumb 1>>";
        kids += Cat(number, " 0 R ");
    }
    PdfBuilder pdf =
        Objects({{2, Cat("<</Type/Pages/Count ", pages.size(), "/Kids[", kids, "]>>")}});
    pdf.AddObjectStream(4, pages, "", /*is_deflated=*/true).XRefStream(5);
    EXPECT_EQ(Check(pdf.Finish()), kThumbnails);
    EXPECT_EQ(messages, "");
}

TEST_F(Ostrel, ReadsTheHybridFilesOfOfficeSuites) {
    PdfBuilder pdf;
    // The table lists object 4 as free. A reader that knows nothing of /XRefStm therefore finds no
    // outlines.
    pdf.Add(OnePage("/Outlines 4 0 R")).Free(4).Table();
    // Saved now, because XRefStream() below moves LastSection() on to the stream.
    const std::size_t table = pdf.LastSection();
    pdf.AddObjectStream(5, {{4, "<</Count 1>>"}}).XRefStream(6, "", /*lists_itself=*/false);
    const std::string file =
        pdf.Table(Cat("/Prev ", table, "/XRefStm ", pdf.LastSection())).Finish();
    // The last table names both the stream and the old table. The stream's entry for 4 has to win
    // over the free entry that /Prev leads to.
    EXPECT_EQ(Check(file), kBookmarks);
    // The header decides whether /XRefStm is followed: under 1.4 object 4 stays free. Both
    // versions have the same length, so the offsets remain valid.
    EXPECT_EQ(Check(Replace(file, "%PDF-1.5", "%PDF-1.4")), kNeither);
}

TEST_F(Ostrel, AnOldStreamDoesNotDisplaceTheObjectThatReusedItsNumber) {
    PdfBuilder pdf;
    // Number 4 is first the old cross-reference stream and then the outlines. Following /Prev
    // makes the parser read the old stream again, and it must not be kept as object 4, or the
    // bookmarks would be lost.
    pdf.Add(OnePage("/Outlines 4 0 R")).XRefStream(4).Add({{4, "<</Count 1>>"}});
    EXPECT_EQ(Check(pdf.XRefStream(5, Cat("/Prev ", pdf.LastSection())).Finish()), kBookmarks);
}

TEST_F(Ostrel, FindsAnObjectWhoseIndexNeedsMoreThan16Bits) {
    PdfBuilder::Objects members{{70'000, "<</Count 1>>"}};
    // Numbers 6 to 69,999 put 69,994 members in front of object 70,000. Its index is thus 69,994,
    // more than the 65,535 that fit in 16 bits.
    for (int number = 6; number < 70'000; ++number) members[number] = "null";
    PdfBuilder pdf;
    pdf.Add(OnePage("/Outlines 70000 0 R")).AddObjectStream(4, members);
    EXPECT_EQ(Check(pdf.XRefStream(5).Finish()), kBookmarks);
}

TEST_F(Ostrel, AnOffsetBeyond32BitsMattersOnlyIfItIsUsed) {
    const auto with_far = [](int number) {
        // Both numbers have ten digits, so the replacement keeps the width of the table entry.
        // Less 2^32, 4294967305 is 9.
        return Replace(Objects().SetEntry(number, {1, 1234567890, 0}).Table().Finish(),
                       "1234567890", "4294967305");  // cut to 32 bits, it leads to the catalog
    };
    // Nothing refers to object 4, so its offset is never sought and nothing is printed.
    EXPECT_EQ(Check(with_far(4)), kNeither);
    EXPECT_EQ(messages, "");
    // Object 1 is the catalog and has to be read. The result is the same fatal error as for a seek
    // outside the file in the Window tests.
    ExpectRefused({{with_far(1), 5, FatalError("Parser", 833)}});
}

TEST_F(Ostrel, WarnsAndGoesOn) {
    // Two tables name the same cross-reference stream in /XRefStm, so object 4, the stream itself,
    // is met twice. The offset has to be noted before Table() changes LastSection().
    PdfBuilder shared = Objects().XRefStream(4);
    const std::string hybrid = Cat("/XRefStm ", shared.LastSection());
    shared.Table(hybrid);
    shared.Table(Cat(hybrid, "/Prev ", shared.LastSection()));

    // The numbers in the warnings show how values are converted. A Size of 2.9 is cut to 2, a
    // generation of 0x1FFFF keeps 16 bits and reads as -1, and a Count of 9999999999 is clamped to
    // 2147483647.
    const std::vector<std::pair<std::string, std::string>> cases{
        {shared.Finish(), "duplicate XRef::SetObject(4)"},
        {WithTable({}, "/Size 2.9"), "trailer Size value(2) is different from entry max size(4)"},
        {WithTable({{1, "<</Pages 2 0 R/Outlines 8000000 0 R>>"}}, "/Size 8388608"),
         "trailer Size value(8388608) is different from entry max size(4)"},
        {Replace(WithTable(), "3 0 obj", "3 1 obj"),
         "unmatch between object label-generation(1) and entry-gereration(0)"},
        {Objects().SetEntry(1, {1, 9, 0x1FFFF}).XRefStream(4).Finish(),
         "unmatch between object label-generation(0) and entry-gereration(-1)"},
        // Once, although the place, which holds no object, is asked for twice.
        {Replace(WithTable({{4, "]"}}, "/Prev 4 0 R/Info 4 0 R"), "4 0 obj", "4 2 obj"),
         "unmatch between object label-generation(2) and entry-gereration(0)"},
        {WithTable({{2, "<</Type/Pages/Count 9999999999/Kids[3 0 R]>>"}}),
         "top-level Pages Count(2147483647) is different from parsed page count(1)"},
        {WithTable({}, "/A(" + std::string(1100, 'a') + ")"),
         "fread returns different value(124) from required size(1024)"},
    };
    for (const auto& [file, warning] : cases) {
        EXPECT_EQ(Check(file), kNeither);
        // Compares all of the output, so each file must give exactly one warning, printed once,
        // unlike the errors.
        EXPECT_EQ(messages, "warning : " + warning + "\n");
    }
}

TEST_F(Ostrel, RefusesDamagedTables) {
    const std::string good = WithTable();
    // Finds the keyword of the table, since the one inside `startxref` comes later in the file.
    // `table - 1` is therefore an offset that just misses it.
    const std::size_t table = good.find("xref");
    // Text added behind the file brings a newer `startxref`, and the last one counts; 1,024 blanks
    // push it out of the part that is searched. An entry takes 20 bytes, so 214748365 entries need
    // 4294967300, which would be a harmless-looking 4 in 32 bits. Four entries from 8388605 on end
    // at 8388608, one above the highest number allowed.
    ExpectRefused({
        {"", 2, "header mark not found"},
        {"%PDF-", 2, "startxref not found"},
        {good + std::string(1024, ' '), 2, "startxref not found"},
        {good + "startxref", 2, "invalid startxref value (0)"},
        {good + "startxref 4294967305 ", 2, "startxref value out of range"},
        {good + "startxref 9999 ", 5, FatalError("Parser", 833)},
        {Cat(good, "startxref ", table - 1, " "), 2, "invalid xref"},
        {Replace(good, "trailer", "\n9 0\ntrailer"), 2, "invalid xref"},
        {Replace(good, "xref\n0 4", "xref\n0 40"), 2, "xref entries run past the end of the file"},
        {Replace(good, "xref\n0 4", "xref\n0 214748365"), 2,
         "xref entries run past the end of the file"},
        {Replace(good, "xref\n0 4", "xref\n0 2147483648"), 5, FatalError("Parser", 835)},
        {Replace(good, "xref\n0 4", "xref\n8388605 4"), 2, "object number out of range"},
        {Replace(good, "xref\n0 4", "xref\n4294967295 4"), 2, "object number out of range"},
        {Replace(good, "trailer", "trailer]"), 2, "trailer dictionary not found"},
        {Replace(good, "trailer", "trailer[]"), 2, CastError(6, 5)},
        {Replace(good, "/Root", "/Foot"), 2, "trailer Root not found"},
        {Replace(good, " n \n", " x \n"), 2, "trailer Root not found"},
        {Replace(good, "/Size", "/Side"), 2, "trailer Size not found"},
        {WithTable({}, "/Size 8388609"), 2, "trailer Size value(8388609) is too large"},
        {WithTable({}, "/Info 1"), 2, CastError(6, 2)},
        {WithTable({}, "/Prev 4294967296"), 2, "number out of range"},
        {WithTable({}, "/Prev 9"), 2, "invalid xref"},
        {WithTable({}, Cat("/Prev ", table - 1)), 2,
         Cat("xref Prev loop (offset = ", table - 1, ")")},
        {Replace(good, "3 0 obj", "4 0 obj"), 2,
         "unmatch between object label-id(4) and ref-id(3)"},
        {Replace(good, "3 0 obj", "3 0 job"), 2, "object label not found"},
    });
}

TEST_F(Ostrel, RefusesDamagedCrossReferenceStreams) {
    // WithStream() begins with the same objects, so this is where its stream starts. Given as
    // /Prev, it makes the section its own predecessor.
    const std::size_t stream = Objects().Offset();
    // The builder's rows are 7 bytes wide, and five of them make the 35 in the message. Several
    // bad values still give fitting totals, so a check of the total alone would miss them: [-1 6
    // 2] adds up to 7, [2147483647 2147483647 9] to 7 in 32 bits, and the counts 6 and -1 to 5.
    // 613566762 rows of 7 bytes exceed 2^32 by 38.
    ExpectRefused({
        {Replace(WithStream(), "%PDF-1.5", "%PDF-1.4"), 2, "invalid xref"},
        {WithStream("/Prev 1"), 2, "xref stream : obj label not found"},
        {WithStream("/Prev 9"), 2, CastError(7, 6)},
        {WithStream(Cat("/Prev ", stream)), 2, Cat("xref Prev loop (offset = ", stream, ")")},
        {Replace(WithStream(), "4 0 obj\n", "4 0 obj]"), 2, "xref stream : object not found"},
        {Replace(WithStream(), "/Type/XRef", ""), 2, "xref stream : Type not found"},
        {WithStream("/Type/Other"), 2, "xref stream : Type is illegal"},
        {Replace(WithStream(), "/Size", "/Side"), 2, "xref stream : Size not found"},
        {Replace(WithStream(), "/W", "/V"), 2, "xref stream : W not found"},
        {WithStream("/W[1 4]"), 2, "xref stream : W size is illegal"},
        {WithStream("/W[0 0 0]"), 2, "xref stream : W is illegal"},
        {WithStream("/W[2147483647 2147483647 9]"), 2, "xref stream : W is illegal"},
        {WithStream("/W[-1 6 2]"), 2, "xref stream : W is negative"},
        {WithStream("/W[1 4 1]"), 2, "xref stream : decode size(35) is different calc size(30)"},
        {WithStream("/W[5 1 1]"), 2, "xref stream : illegal entry type"},
        {WithStream("/Index[0 5 9]"), 5, FatalError("CosLayer", 249)},
        {WithStream("/Index[0 6 9 -1]"), 2, "xref stream : Index is negative"},
        {WithStream("/Index[0 613566762]"), 2, "xref stream : too many entries"},
        {WithStream("/Index[2147483647 5]"), 2, "object number out of range"},
    });
}

TEST_F(Ostrel, RefusesDamagedPageTrees) {
    // Replaces object 2, the root of the page tree, and leaves the catalog and the page alone.
    const auto top = [](const std::string& keys) { return WithTable({{2, "<<" + keys + ">>"}}); };
    // The long type name is cut off: the 19 characters before it and 1,004 of its own make 1,023.
    // The last case is a cycle through array 4, whose node is written inline and so has no object
    // number to recognise it by.
    ExpectRefused({
        {WithTable({{1, "<<>>"}}), 2, "top-level Pages not found"},
        {top("/Type/Pages"), 2, "top-level Pages Count not found"},
        {top("/Count 1"), 2, "node Type not found"},
        {top("/Count 1/Type/Pages"), 2, "Pages Kids not found"},
        {top("/Count 1/Type/Outlines"), 2, "invalid node type (Outlines)"},
        {top("/Count 1/Type/" + std::string(1100, 'a')), 2,
         "invalid node type (" + std::string(1004, 'a')},
        {top("/Count 1/Type/Pages/Kids[1]"), 2, CastError(6, 2)},
        {top("/Count 1/Type/Pages/Kids[0 0 R]"), 2, "array element(0) refers to no object"},
        {top("/Count 1/Type/Pages/Kids[2 0 R]"), 2, "Pages node is reached twice"},
        {WithTable({{3, "<</Type/Pages/Kids 4 0 R>>"}, {4, "[<</Type/Pages/Kids 4 0 R>>]"}}), 2,
         "Pages node is reached twice"},
    });
}

TEST_F(Ostrel, RefusesDamagedObjectStreams) {
    // The keys go to object stream 4, which holds the page. A Length or Filter that refers to
    // object 3 therefore needs the very stream that is being loaded.
    const auto with = [](std::string_view keys) {
        return PageInObjectStream(keys).XRefStream(5).Finish();
    };
    // An entry of type 2 gives the number of the object stream and the index in it. An index of 1
    // << 16 would turn into the valid 0 if it were cut to 16 bits.
    const auto placed = [](int number, PdfBuilder::Entry entry) {
        return PageInObjectStream().SetEntry(number, entry).XRefStream(5).Finish();
    };
    // The /N of stream 4 is object 11 in stream 10, whose /N is object 13 in stream 12, and so on.
    // Loading stops at stream 40, when stream 4 and the fifteen from 10 to 38 are still waiting
    // for their /N.
    PdfBuilder chain = PageInObjectStream("/N 11 0 R");
    for (int stream = 10; stream < 10'000; stream += 2) {
        chain.AddObjectStream(stream, {{stream + 1, "1"}}, Cat("/N ", stream + 3, " 0 R"));
    }
    ExpectRefused({
        {with("/Type 0 0 R"), 2, "object stream : Type not found"},
        {with("/N 0 0 R"), 2, "object stream : N not found"},
        {with("/First 0 0 R"), 2, "object stream : First not found"},
        {with("/N 2000000000"), 2, "object stream : N is illegal"},
        {with("/First 99"), 2, "object stream : illegal position (id = 3)"},
        {with("/First -1"), 2, "object stream : illegal position (id = 3)"},
        {with("/Length 25"), 2, "unexpected end of data"},  // between the two closing brackets
        {with("/Length 3 0 R"), 2, "object stream : recursive load (id = 4)"},
        {with("/Filter 3 0 R"), 2, "object stream : recursive load (id = 4)"},
        {chain.XRefStream(5).Finish(), 2, "object stream : recursive load (id = 40)"},
        {placed(3, {2, 5, 0}), 2, "object stream : Type is illegal"},
        {placed(3, {2, 1, 0}), 2, CastError(7, 6)},
        {placed(3, {2, 4, 1}), 2, "object stream : illegal index (id = 3)"},
        {placed(3, {2, 4, 1 << 16}), 2, "object stream : illegal index (id = 3)"},
        {placed(3, {2, 4, 1 << 23}), 2, "object stream : illegal index (id = 3)"},
        {placed(2, {2, 4, 0}), 2, "object stream : object id unmatch (id = 2)"},
        {placed(4, {2, 4, 0}), 2, "object stream : not found (id = 4)"},
        {placed(4, {1, 0, 0}), 2, "object stream : not found (id = 4)"},
    });
}

TEST_F(Ostrel, ReadsRowsWithoutATypeOrWithWideFields) {
    std::string rows;
    // Keeps the header and the three objects and cuts off the table, so that a handmade stream can
    // follow at the same place.
    const std::string objects = WithTable().substr(0, Objects().Offset());
    for (const char* label : {"1 0 obj", "2 0 obj", "3 0 obj"}) {
        // A row is one field of eight bytes: four letters, three zeros and the offset, which has
        // to fit in one byte. The letters fill the upper half of the number, and the file still
        // reads without a message.
        rows += Cat("high", std::string(3, '\0'), static_cast<char>(objects.find(label)));
    }
    // The type field has width 0, and a missing type counts as 1, an object at an offset. The
    // stream starts right behind the objects, so their size is the value for `startxref`.
    EXPECT_EQ(Check(Cat(objects, "4 0 obj",
                        Stream("/Type/XRef/Size 4/Root 1 0 R/W[0 8 0]/Index[1 3]", rows),
                        "startxref ", objects.size(), "\n")),
              kNeither);
    EXPECT_EQ(messages, "");
}

}  // namespace
