/*
 * Converts between UTF-16 and UTF-8, putting U+FFFD in place of malformed input instead of
 * failing. Both directions share the tables of lead markers and smallest code points, indexed by
 * the number of continuation bytes.
 */
#include "Platform/Utf8.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

/// By the number of continuation bytes: the marker of the lead byte, and the smallest code point
/// that needs so many.
constexpr std::array<std::uint8_t, 4> kLeadMarker{0x00, 0xC0, 0xE0, 0xF0};
constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, kFirstSupplementary};

constexpr bool IsSurrogate(char32_t unit) {
    return IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

// Writes no terminator and checks no bounds, so the caller must provide the room. U+3042 is at
// least 0x800 and so has two continuation bytes: E3 81 82.
char* WriteSequence(char32_t code_point, char* out) {
    std::size_t rest = 3;
    while (code_point < kSmallest[rest]) --rest;
    *out++ = static_cast<char>(kLeadMarker[rest] | code_point >> 6 * rest);
    while (rest-- > 0) *out++ = static_cast<char>(0x80 | (code_point >> 6 * rest & 0x3F));
    return out;
}

/// Takes a valid sequence off the front of `bytes`.
std::optional<char32_t> TakeSequence(std::string_view& bytes) {
    const auto lead = static_cast<std::uint8_t>(bytes.front());
    std::size_t rest = 3;
    while (lead < kLeadMarker[rest]) --rest;
    // A lead from 0x80 to 0xBF is a stray continuation byte.
    if ((rest == 0 && lead >= 0x80) || rest >= bytes.size()) return std::nullopt;

    auto code_point = static_cast<char32_t>(lead - kLeadMarker[rest]);
    for (const char byte : bytes.substr(1, rest)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        code_point = code_point << 6 | static_cast<char32_t>(byte & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for 0, and leads from 0xF8 up, whose values exceed the
    // last code point.
    if (code_point < kSmallest[rest] || code_point > kLastCodePoint || IsSurrogate(code_point)) {
        return std::nullopt;
    }
    // Bytes are removed on success alone, so the caller decides how far to skip after a failure.
    bytes.remove_prefix(1 + rest);
    return code_point;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    // Three bytes per unit are enough: a lone unit needs at most three, and a surrogate pair needs
    // four for its two units.
    std::string bytes(3 * text.size(), '\0');
    char* out = bytes.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t low = text[++i];
            out = WriteSequence(kFirstSupplementary + ((unit & 0x3FF) << 10 | (low & 0x3FF)), out);
        } else {
            out = WriteSequence(IsSurrogate(unit) ? kReplacementCharacter : unit, out);
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

std::u16string FromUtf8(std::string_view bytes) {
    std::u16string text;
    while (!bytes.empty()) {
        const std::optional<char32_t> code_point = TakeSequence(bytes);
        if (!code_point) {
            text += kReplacementCharacter;
            // Skipping one byte lets decoding resume at the next: E3 41 becomes U+FFFD and then
            // "A".
            bytes.remove_prefix(1);
        } else if (*code_point < kFirstSupplementary) {
            text += static_cast<char16_t>(*code_point);
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits are 0x3D, so the pair is D83D DE00.
            text += static_cast<char16_t>(0xD800 | (*code_point - kFirstSupplementary) >> 10);
            text += static_cast<char16_t>(0xDC00 | (*code_point & 0x3FF));
        }
    }
    return text;
}

}  // namespace platform
