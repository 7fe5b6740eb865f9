#include "Platform/Cp932.h"

#include <array>
#include <cstdint>

#include "Platform/System.h"
#include "Platform/Utf8.h"

namespace platform {
namespace {

// The half-width katakana are single bytes, in the order that they have in Unicode.
constexpr std::uint8_t kFirstKanaByte = 0xA1;
constexpr std::uint8_t kLastKanaByte = 0xDF;
constexpr int kKanaShift = 0xFF61 - kFirstKanaByte;

/// The system's answers so far, 0 where it has not been asked. A call into the system costs more
/// than all else that is done with a character.
template <class Answer>
using Answers = std::array<Answer, 0x10000>;

char16_t DecodeSingleByte(std::uint8_t byte) {
    if (byte < 0x80) return byte;
    if (byte < kFirstKanaByte || byte > kLastKanaByte) return kReplacementCharacter;
    return static_cast<char16_t>(byte + kKanaShift);
}

char16_t DecodeDoubleByte(std::uint16_t code) {
    static Answers<char16_t> characters;
    char16_t& character = characters[code];
    if (character == 0) character = system::DecodeDoubleByte(code);
    if (character == 0) character = kReplacementCharacter;
    return character;
}

/// The code of one or two bytes.
std::uint16_t Encode(char16_t character) {
    if (character < 0x80) return character;
    if (character >= kFirstKanaByte + kKanaShift && character <= kLastKanaByte + kKanaShift) {
        return static_cast<std::uint16_t>(character - kKanaShift);
    }
    static Answers<std::uint16_t> codes;
    std::uint16_t& code = codes[character];
    if (code == 0) {
        const std::uint16_t suggested = system::EncodeDoubleByte(character);
        const bool is_exact = suggested != 0 && DecodeDoubleByte(suggested) == character;
        code = is_exact ? suggested : std::uint16_t{'?'};
    }
    return code;
}

}  // namespace

std::string ToCp932(std::u16string_view text) {
    std::string bytes;
    char16_t previous = 0;
    for (const char16_t unit : text) {
        const bool completes_pair = IsHighSurrogate(previous) && IsLowSurrogate(unit);
        previous = unit;
        if (completes_pair) continue;  // one character, one "?"
        const std::uint16_t code = Encode(unit);
        if (code > 0xFF) bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code);
    }
    return bytes;
}

std::optional<std::string> ToExactCp932(std::u16string_view text) {
    std::string bytes = ToCp932(text);
    if (FromCp932(bytes) != text) return std::nullopt;
    return bytes;
}

std::u16string FromCp932(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    std::size_t length = 0;
    while (!bytes.empty()) {
        const std::size_t size = Cp932CharacterSize(bytes);
        const auto first = static_cast<std::uint8_t>(bytes[0]);
        const auto last = static_cast<std::uint8_t>(bytes[size - 1]);
        text[length++] = size == 1
                             ? DecodeSingleByte(first)
                             : DecodeDoubleByte(static_cast<std::uint16_t>(first << 8 | last));
        bytes.remove_prefix(size);
    }
    text.resize(length);
    return text;
}

std::string_view CutCp932(std::string_view bytes, std::size_t max_size) {
    if (bytes.size() <= max_size) return bytes;
    // A trail byte can look like a lead byte, so characters can only be told from the front.
    std::size_t size = 0;
    while (true) {
        const std::size_t next = size + Cp932CharacterSize(bytes.substr(size));
        if (next > max_size) return bytes.substr(0, size);
        size = next;
    }
}

}  // namespace platform
