#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// A surrogate without its partner becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

/// A byte that begins no valid sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

}  // namespace platform
