/*
 * Does the double-byte conversions and opens files through the Windows API, which takes UTF-16
 * paths directly. Both conversions first ask for the code page, so a system without it raises an
 * exception and does not return 0.
 */
#include <windows.h>

#include <array>
#include <stdexcept>
#include <string>

#include "Platform/System.h"

namespace platform::system {
namespace {

UINT CodePage() {
    constexpr UINT kJapanese = 932;
    if (!IsValidCodePage(kJapanese)) {
        throw std::runtime_error("the system cannot convert code page 932");
    }
    return kJapanese;
}

}  // namespace

char16_t DecodeDoubleByte(std::uint16_t code) {
    const std::array bytes{static_cast<char>(code >> 8), static_cast<char>(code)};
    wchar_t character = 0;
    // There is room for one character. The code 0x0041 would decode to two, U+0000 and U+0041, so
    // the call fails with a count of 0.
    const int count =
        MultiByteToWideChar(CodePage(), MB_ERR_INVALID_CHARS, bytes.data(), 2, &character, 1);
    return count == 1 ? static_cast<char16_t>(character) : u'\0';
}

std::uint16_t EncodeDoubleByte(char16_t character) {
    const auto wide = static_cast<wchar_t>(character);
    std::array<std::uint8_t, 2> bytes{};
    const int count = WideCharToMultiByte(
        CodePage(), 0, &wide, 1, reinterpret_cast<char*>(bytes.data()), 2, nullptr, nullptr);
    // A count of 1 means a single-byte form, as for an ASCII letter, and gives 0.
    return static_cast<std::uint16_t>(count == 2 ? bytes[0] << 8 | bytes[1] : 0);
}

std::filesystem::path NativePath(std::u16string_view path) {
    return std::wstring(path.begin(), path.end());
}

std::FILE* OpenFile(const std::filesystem::path& path, bool for_writing) {
    return _wfopen(path.c_str(), for_writing ? L"wbN" : L"rbN");  // "N": not inherited
}

}  // namespace platform::system
