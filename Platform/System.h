// All that differs between operating systems: SystemPosix.cpp or SystemWindows.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace platform::system {

/// The character of a two-byte code of code page 932 (lead byte high), or 0 if it has none.
char16_t DecodeDoubleByte(std::uint16_t code);

/// The two-byte code that the system suggests for a character, or 0. It may be a look-alike's.
std::uint16_t EncodeDoubleByte(char16_t character);

/// The path as the system spells it, whatever the locale.
std::filesystem::path NativePath(std::u16string_view path);

/// Opens a file in binary mode. Gives null on failure.
std::FILE* OpenFile(const std::filesystem::path& path, bool for_writing);

}  // namespace platform::system
