// The classes of bytes. The functions take a byte, or kEndOfData.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ostrel {

inline constexpr int kEndOfData = -1;

enum class CharClass : std::uint8_t { Whitespace, Regular, Delimiter };

/// Bytes from 0x80 up have no class.
inline constexpr auto kCharClass = [] {
    std::array<CharClass, 128> table{};
    table.fill(CharClass::Regular);
    for (const char c : {'\0', '\t', '\n', '\f', '\r', ' '}) {
        table[static_cast<std::uint8_t>(c)] = CharClass::Whitespace;
    }
    for (const char c : {'%', '(', ')', '/', '<', '>', '[', ']', '{', '}'}) {
        table[static_cast<std::uint8_t>(c)] = CharClass::Delimiter;
    }
    return table;
}();

constexpr bool has_class(int byte, CharClass wanted) {
    const auto index = static_cast<std::size_t>(byte);
    return index < kCharClass.size() && kCharClass[index] == wanted;
}

constexpr bool is_digit(int byte) {
    return byte >= '0' && byte <= '9';
}

/// 0 for a byte that is no hexadecimal digit.
constexpr int hex_digit_value(int byte) {
    if (is_digit(byte)) return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return 0;
}

}  // namespace ostrel
