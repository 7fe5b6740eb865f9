// The reader against a scripted SXF library, which uses freedoms that ours does not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Platform/Cp932.h"
#include "Platform/Utf8.h"
#include "Quenfel/NativeSXF.h"
#include "Support/Files.h"
#include "Support/Strings.h"

namespace {

using support::Cat;
using testing::HasSubstr;

/// What one call of a read gives. The last one of a sequence sets the end flag.
struct Reply {
    // Becomes the return value of the call. The tests use zero and negative numbers for replies
    // that the reader must pass over.
    std::int32_t number = 0;
    std::vector<char> record{};
    std::string feature_name{};
};

using Replies = std::deque<Reply>;

// The state that the scripted functions at the end of the file share. A test fills in the results
// and replies, the calls use them up and log themselves, and the test then compares the log.
struct Script {
    // -1 makes the read fail. An open result of 1 counts as success just as 0 does.
    std::int32_t open_result = 0, close_result = 0;
    std::map<std::int32_t, Replies> tables, assemblies;
    /// By the type and number of the assembly.
    std::map<std::pair<std::int32_t, std::int32_t>, Replies> features;

    // Set by each assembly read and used as the key for the features, which so belong to the
    // assembly that was read last.
    std::pair<std::int32_t, std::int32_t> current_assembly;
    /// Really freed on release, so that the sanitizer sees any later use.
    Reply lent;
    std::string calls;
};

Script script;

// Moves the front reply into script.lent and returns its number. A sequence without replies gives
// number 0, no data and the end flag at once, so a test need not script what it does not care
// about.
std::int32_t Next(Replies& replies, void*& record, std::int32_t* end_flag) {
    // Frees the record lent before, even if the reader has not released it.
    script.lent = Reply();
    if (!replies.empty()) {
        script.lent = replies.front();
        replies.pop_front();
    }
    // Tested after the pop, so that the flag comes together with the last reply and not one call
    // later. Otherwise the flag keeps the value that the caller gave it.
    if (replies.empty()) *end_flag = -1;
    record = script.lent.record.data();
    return script.lent.number;
}

// Checks that the reader hands back the very pointer it was lent, logs the call, and only then
// frees the record.
std::int32_t Release(const std::string& call, void*& record) {
    EXPECT_EQ(record, script.lent.record.data());
    script.calls += call;
    script.lent = Reply();
    // Reads must succeed although each release answers -1.
    return -1;
}

// Copies the object as it lies in memory, padding included, so Record must be a plain struct
// without pointers to data of its own.
template <class Record>
std::vector<char> Bytes(const Record& record) {
    const auto* bytes = reinterpret_cast<const char*>(&record);
    return {bytes, bytes + sizeof record};
}

// Makes a record exactly as long as its integers, 12 bytes for three of them, so that reading one
// field more runs past the end of the allocation.
std::vector<char> Integers(const std::vector<std::int32_t>& values) {
    const auto* bytes = reinterpret_cast<const char*>(values.data());
    return {bytes, bytes + values.size() * sizeof(std::int32_t)};
}

class Reader : public testing::Test {
protected:
    // The script is global and would otherwise carry replies and calls over from the test before.
    Reader() { script = Script(); }

    // The path and the contents of the dump are both CP932, so both are converted. Replace throws
    // if there is no CRLF, so a dump with other line ends fails the test.
    std::string Dump() const {
        const support::TempFolder folder;
        drawing.Dump(platform::ToCp932(platform::FromUtf8(folder.Path("dump.txt"))));
        const std::string dump = platform::ToUtf8(platform::FromCp932(folder.Read("dump.txt")));
        return support::Replace(dump, "\r\n", "\n");
    }

    quenfel::CNativeSXF drawing;
};

// Cat prints the tolerances with six decimals, so a difference below 0.000001 would not show here.
constexpr const char* kOpen = "open(a.p21 0 0.000001 0.000000 0.000000 2 2) ";
constexpr const char* kTables = "table1 table2 table3 table4 table5 table6 table7 ";

TEST_F(Reader, AFailedOpenIsNotClosed) {
    script.open_result = -1;
    EXPECT_FALSE(drawing.ReadSXF("a.p21"));
    EXPECT_EQ(script.calls, Cat(kOpen, "message "));
}

TEST_F(Reader, AFailedCloseFailsTheRead) {
    script.close_result = -1;
    EXPECT_FALSE(drawing.ReadSXF("a.p21"));
    // Assemblies are read from type 3 down to type 1, after all the tables. The message is fetched
    // only after the failed close.
    EXPECT_EQ(script.calls, Cat(kOpen, kTables, "assembly3 assembly2 assembly1 close message "));
}

TEST_F(Reader, AnEmptyDrawingHasEmptySections) {
    script.open_result = 1;
    ASSERT_TRUE(drawing.ReadSXF("a.p21"));
    const std::string dump = Dump();
    // Only two headings are compared below, so the number of line ends guards the rest against a
    // missing or added section.
    EXPECT_EQ(std::ranges::count(dump, '\n'), 37);
    EXPECT_THAT(dump, HasSubstr("\n\n// レイヤー（なし）\n\n// 既定義色（なし）\n"));
}

TEST_F(Reader, SkipsEmptyRepliesAndKeepsTheLastOfANumber) {
    // The replies numbered 0 and -2 are dropped and the second 3 replaces the first, which leaves
    // 1 and 3. The last reply comes with the end flag and must still be taken.
    script.tables[kSxfLayers] = {{3, Bytes(Layer_StructDF{"old", 1})},
                                 {0, Bytes(Layer_StructDF{"skipped", 1})},
                                 {-2, Bytes(Layer_StructDF{"skipped", 1})},
                                 {1, Bytes(Layer_StructDF{"first", 7})},
                                 {3, Bytes(Layer_StructDF{"with the end flag", 0})}};
    // The segment count of 99 exceeds the eight pitches of the array. The dump prints the count as
    // it is, but stops after eight values.
    script.tables[kSxfUserdefinedLinetypes] = {
        {17, Bytes(Userdefined_Linetype_StructDF{"long", 99, {1, 2, 3, 4, 5, 6, 7, 8}})}};
    ASSERT_TRUE(drawing.ReadSXF("a.p21"));
    EXPECT_THAT(Dump(), HasSubstr("\n1: (name)first\n3: (name)with the end flag (非表示)\n\n"));
    EXPECT_THAT(Dump(), HasSubstr("(segment)99 (pitch)1,2,3,4,5,6,7,8\n"));
}

TEST_F(Reader, ReleasesEachRecordOnceAndReadsNoMoreThanItsKindHas) {
    script.assemblies[kSxfSheet] = {{1, Bytes(Sheet_StructDF{"sheet", 1, 1, 0, 0})}};
    script.assemblies[kSxfCompositeFigure] = {{-1}, {4, Bytes(Sfigorg_StructDF{"part", 7})}};
    script.assemblies[kSxfCompositeCurve] = {{1, Integers({1, 2, 3, 1})}, {0}};
    script.features[{kSxfCompositeCurve, 1}] = {{8, Integers({1, 2, 3}), "ARC"}, {9, {}, "LINE"}};
    script.features[{kSxfCompositeFigure, 4}] = {
        {0}, {1, Integers({6, 5, 3}), "EXTERNALLY_DEFINED_SYMBOL"}};
    // The records hold just the fields of their kind. POINT_MARKER brings layer 6 and colour 2,
    // and its type is dumped as -99. FILL_AREA_STYLE_TILES brings a layer alone, and "line" in
    // small letters brings nothing, so what they lack is dumped as 0.
    script.features[{kSxfSheet, 1}] = {{1, Integers({6, 2}), "POINT_MARKER"},
                                       {2, Integers({6}), "FILL_AREA_STYLE_TILES"},
                                       {3, {}, "line"}};
    ASSERT_TRUE(drawing.ReadSXF("a.p21"));

    // An assembly is released before its features are read. Replies numbered 0 or -1 are never
    // released, but LINE is, although its record is empty.
    EXPECT_EQ(script.calls,
              Cat(kOpen, kTables,
                  "assembly3 release3 feature release(ARC) feature release(LINE) assembly3 "
                  "assembly2 assembly2 release2 feature feature release(EXTERNALLY_DEFINED_SYMBOL) "
                  "assembly1 release1 feature release(POINT_MARKER) "
                  "feature release(FILL_AREA_STYLE_TILES) feature release(line) close "));
    const std::string dump = Dump();
    EXPECT_THAT(dump, HasSubstr("要素名\n8: (layer)1 (type)3 (color)2\n\n"));
    EXPECT_THAT(dump, HasSubstr("4: (複合図形名)part (複合図形種別フラグ)7:？ (x,y)=(0,0)"));
    // Layer 6 collects features from two assemblies. The one from the composite figure comes
    // first, because type 2 is read before the sheet, which has type 1.
    EXPECT_THAT(dump,
                HasSubstr("(layer)0 (element_count)1\n"
                          "0: (type)0 (color)0 (feature_name)line (title_name)sheet\n"
                          "(layer)6 (element_count)3\n"
                          "0: (type)5 (color)3 (feature_name)EXTERNALLY_DEFINED_SYMBOL "
                          "(title_name)part\n"
                          "1: (type)-99 (color)2 (feature_name)POINT_MARKER (title_name)sheet\n"
                          "2: (type)0 (color)0 (feature_name)FILL_AREA_STYLE_TILES"));
}

}  // namespace

// This and the functions below stand outside the unnamed namespace, so that the reader is linked
// with them as its SXF library.
std::int32_t SXFopen_AP202(char* file_name, std::int32_t reserved, double tolerance1,
                           double tolerance2, double divide, std::int32_t level, std::int32_t mode,
                           char* /*author*/, char* /*organization*/, char* /*translator_name*/,
                           char* /*common_lib_version*/) {
    script.calls += Cat("open(", file_name, " ", reserved, " ", tolerance1, " ", tolerance2, " ",
                        divide, " ", level, " ", mode, ") ");
    return script.open_result;
}

std::int32_t SXFread_table_AP202(std::int32_t table, void* buffer, std::int32_t* end_flag) {
    script.calls += Cat("table", table, " ");
    void* record = nullptr;
    const std::int32_t number = Next(script.tables[table], record, end_flag);
    // A table record is copied into the caller's buffer, so it needs no release. An empty reply
    // leaves the buffer as it was.
    std::ranges::copy(script.lent.record, static_cast<char*>(buffer));
    return number;
}

std::int32_t SXFread_assembly_name_AP202(std::int32_t type, void*& record, std::int32_t* end_flag) {
    script.calls += Cat("assembly", type, " ");
    // Next returns the number, which together with the type becomes the key for the feature calls
    // that follow.
    script.current_assembly = {type, Next(script.assemblies[type], record, end_flag)};
    return script.current_assembly.second;
}

std::int32_t SXFdelete_assembly_AP202(std::int32_t type, void*& record) {
    return Release(Cat("release", type, " "), record);
}

std::int32_t SXFread_next_feature_AP202(char* name, void*& record, std::int32_t* end_flag) {
    script.calls += "feature ";
    const std::int32_t number = Next(script.features[script.current_assembly], record, end_flag);
    // copy returns how many characters it wrote, which is just where the terminator belongs. The
    // limit leaves room for it when the name fills the buffer.
    name[script.lent.feature_name.copy(name, sizeof(SxfText) - 1)] = '\0';
    return number;
}

// The name goes into the log, which shows that the reader passes back the one it got with the
// record.
std::int32_t SXFdelete_feature_AP202(char* name, void*& record) {
    return Release(Cat("release(", name, ") "), record);
}

std::int32_t SXFclose_AP202() {
    script.calls += "close ";
    return script.close_result;
}

// Answers 0 and touches none of its outputs. The logs expect a single call, so the reader must
// stop asking after a 0.
std::int32_t SXFPopMsg_AP202(char*& /*message*/, std::int32_t* /*code*/, char*& /*function*/) {
    script.calls += "message ";
    return 0;
}
