// The character classes for the user-defined part of a layer name. Their gaps (the double quote,
// the grave accent, nine half-width forms) stay, because accepted drawings may rely on them.
#pragma once

#include <string_view>

namespace quenfel {

constexpr bool IsBetween(char16_t c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

/// Whether the character counts 1 towards the length. Every other counts 2.
constexpr bool IsSingleByte(char16_t c) {
    constexpr std::u16string_view kGaps = u"\"`｡ｧｱﾃﾋﾍﾑﾔﾖ";
    return (IsBetween(c, u' ', u'~') || IsBetween(c, u'｡', u'ﾟ')) &&
           kGaps.find(c) == std::u16string_view::npos;
}

constexpr bool IsProhibited(char16_t c) {
    const bool is_ascii_alphanumeric =
        IsBetween(c, u'0', u'9') || IsBetween(c, u'A', u'Z') || IsBetween(c, u'a', u'z');
    const bool is_full_width_alphanumeric =
        IsBetween(c, u'０', u'９') || IsBetween(c, u'Ａ', u'Ｚ') || IsBetween(c, u'ａ', u'ｚ');
    return (IsSingleByte(c) && !is_ascii_alphanumeric) || is_full_width_alphanumeric;
}

}  // namespace quenfel
