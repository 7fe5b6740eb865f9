/*
 * Tests how figure records compare under three mode switches and how they print their numbers. The
 * switches are set on the class and not on a record, so they outlast the record and the test that
 * set them. The comparison therefore sets all three anew for each case, after both records are
 * built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Utf8.h"
#include "Quenfel/FigureInfo.h"

namespace quenfel {
namespace {

struct Codes {
    std::int32_t color, type;
};

CFigureInfo Figure(Codes codes) {
    CFigureInfo figure;
    figure.SetColor(codes.color);
    figure.SetType(codes.type);
    return figure;
}

TEST(FigureInfo, ComparesUnderTheModes) {
    enum Modes { kExact = 0, kAny = 1, kColourOnly = 2, kSymbol = 4 };
    struct Case {
        int modes;
        Codes entry, feature;
        bool matches;
    };
    // Colour 9999 on either side matches under kAny even when the types differ, as {9999, 5} and
    // {3, 7} do, but a type of 9999 does not. Under kSymbol a type of -1 on either side fits if
    // the colours are equal. Adding kColourOnly takes that away again: {4, 2} and {4, -1} no
    // longer match.
    const std::vector<Case> cases{
        {kExact, {1, 2}, {1, 2}, true},
        {kExact, {1, 2}, {1, 3}, false},
        {kExact, {9999, 2}, {3, 2}, false},
        {kAny, {9999, 5}, {3, 7}, true},
        {kAny, {3, 5}, {9999, 7}, true},
        {kAny, {1, 9999}, {1, 2}, false},
        {kColourOnly, {2, 2}, {2, 5}, true},
        {kColourOnly, {2, 2}, {3, 2}, false},
        {kSymbol, {4, 1}, {4, -1}, true},
        {kSymbol, {5, 1}, {4, -1}, false},
        {kSymbol, {4, -1}, {4, 2}, true},
        {kSymbol | kColourOnly, {4, 2}, {4, -1}, false},
        {kSymbol | kAny, {9999, 2}, {4, -1}, true},
    };
    for (const Case& c : cases) {
        const CFigureInfo entry = Figure(c.entry);
        const CFigureInfo feature = Figure(c.feature);
        CFigureInfo::SetCompareAnyMode((c.modes & kAny) != 0);
        CFigureInfo::SetCompareDisableTypeMode((c.modes & kColourOnly) != 0);
        CFigureInfo::SetIsExternallyDefinedSymbol((c.modes & kSymbol) != 0);
        // The index comes from the address of c, so c must stay a reference into the vector.
        EXPECT_EQ(entry.Equals(&feature), c.matches) << "case " << &c - cases.data();
        EXPECT_EQ(entry.Compare(nullptr, &feature), -1);
        EXPECT_EQ(entry.Compare(&entry, nullptr), -1);
    }
}

TEST(FigureInfo, ANewRecordSwitchesTheModesOff) {
    // The entries are built before the switches are set, and the record to look for afterwards.
    // With kAny alone still on, colour 9999 would match it.
    const FigureList entries{Figure({9999, 1}), Figure({2, 2})};
    CFigureInfo::SetCompareAnyMode(true);
    CFigureInfo::SetCompareDisableTypeMode(true);
    CFigureInfo::SetIsExternallyDefinedSymbol(true);
    EXPECT_FALSE(Contains(entries, Figure({2, 5})));
}

TEST(FigureInfo, PrintsFifteenSignificantDigits) {
    // 0.1 + 0.2 differs from 0.3 only in the 17th digit, and 999999999999999.9 has 16 digits, so
    // it rounds up to 1E+15.
    const std::vector<std::pair<double, std::string>> cases{
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1234567.125, "-1234567.125"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "1E+15"},
        {-1.5e-300, "-1.5E-300"},
    };
    CFigureInfo figure;
    for (const auto& [number, text] : cases) {
        figure.SetEndY(number);
        EXPECT_THAT(platform::ToUtf8(figure.ToString()), testing::EndsWith(" EndY:" + text + "]"));
    }
}

}  // namespace
}  // namespace quenfel
