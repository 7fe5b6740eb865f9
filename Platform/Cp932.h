// Windows code page 932: Shift-JIS with extensions, in which 0x5C is the backslash. Look-alike
// ("best fit") characters are never substituted, so every system gives the same bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr bool IsCp932LeadByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

/// The number of bytes, 1 or 2, of the first character of `bytes`, which must not be empty.
constexpr std::size_t Cp932CharacterSize(std::string_view bytes) {
    if (!IsCp932LeadByte(bytes[0]) || bytes.size() < 2) return 1;
    const auto trail = static_cast<unsigned char>(bytes[1]);
    return trail >= 0x40 && trail <= 0xFC && trail != 0x7F ? 2 : 1;
}

/// A character that the code page lacks becomes "?".
std::string ToCp932(std::u16string_view text);

/// Nothing if the code page lacks one of the characters.
std::optional<std::string> ToExactCp932(std::u16string_view text);

/// Bytes that form no character become U+FFFD.
std::u16string FromCp932(std::string_view bytes);

/// The longest beginning of `bytes` that has at most `max_size` bytes and ends between characters.
std::string_view CutCp932(std::string_view bytes, std::size_t max_size);

}  // namespace platform
