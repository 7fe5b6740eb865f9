/*
 * Checks the conversions between UTF-16 and the encodings CP932 and UTF-8: round trips,
 * replacement of what has no counterpart, and cuts at a byte limit. A checksum over nearly all
 * inputs pins down the CP932 tables as a whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Cp932.h"
#include "Platform/Utf8.h"

namespace platform {
namespace {

using namespace std::string_literals;

TEST(Cp932, RoundTripsWhatItHas) {
    // The suffix s keeps the zero in the middle, at which a plain literal would end.
    const std::u16string text = u"A\0\\~図ｱ①髙～"s;
    const std::string bytes = "A\0\\~\x90\x7D\xB1\x87\x40\xFB\xFC\x81\x60"s;
    EXPECT_EQ(ToExactCp932(text), bytes);
    EXPECT_EQ(FromCp932(bytes), text);
}

TEST(Cp932, NeverSubstitutesALookAlike) {
    for (const std::u16string_view text : {u"¥", u"é", u"〜", u"−", u"😀", u"\uFFFD", u"\u0080"}) {
        // The emoji is two UTF-16 units and still gives a single question mark.
        EXPECT_EQ(ToCp932(text), "?");
        EXPECT_EQ(ToExactCp932(text), std::nullopt);
    }
}

TEST(Cp932, BadBytesDoNotSwallowTheirNeighbours) {
    // 0x90 starts a pair, but the hyphen cannot finish it and survives. 0x85 0x40 has the form of
    // a pair without a character and gives one replacement.
    EXPECT_EQ(FromCp932("\x90-\x80\x85\x40\x90"), u"\uFFFD-\uFFFD\uFFFD\uFFFD");
}

TEST(Cp932, CutsBetweenCharacters) {
    // 0x90 can be the first or second byte of a pair, so the bytes next to the cut do not tell
    // where a character starts.
    EXPECT_EQ(CutCp932("a\x90\x90\x90\x90", 4), "a\x90\x90");
    EXPECT_EQ(CutCp932("\x90\x90\x90\x90z", 4), "\x90\x90\x90\x90");
}

// The tables are the system's, and a result must not depend on which system that is.
TEST(Cp932, EverySystemHasTheSameTable) {
    std::uint32_t checksum = 0;
    // Stops before 0xFFFF, since a char16_t is never greater than that and the loop would not end.
    for (char16_t c = 0; c < 0xFFFF; ++c) {
        for (const char byte : ToCp932({&c, 1})) {
            checksum = checksum * 31 + static_cast<std::uint8_t>(byte);
        }
    }
    for (int code = 0x8000; code <= 0xFFFF; ++code) {
        const std::string bytes{static_cast<char>(code >> 8), static_cast<char>(code)};
        for (const char16_t c : FromCp932(bytes)) checksum = checksum * 31 + c;
    }
    EXPECT_EQ(checksum, 2576307767U);
}

TEST(Utf8, ConvertsSequencesOfEveryLength) {
    EXPECT_EQ(ToUtf8(u"aé図😀"), "aé図😀");
    EXPECT_EQ(FromUtf8("aé図😀"), u"aé図😀");
}

TEST(Utf8, ReplacesWhatIsInvalid) {
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'a', 0xDC00}), "\uFFFDa\uFFFD");
    for (const std::string bytes :
         {"\x80", "\xC0\xAF", "\xE5\x9B", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // Each invalid byte gets a replacement of its own, so the truncated sequence 0xE5 0x9B
        // gives two.
        EXPECT_EQ(FromUtf8(bytes), std::u16string(bytes.size(), u'\uFFFD'));
    }
}

}  // namespace
}  // namespace platform
