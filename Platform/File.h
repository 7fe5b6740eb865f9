#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

inline constexpr char16_t kPathSeparator = std::filesystem::path::preferred_separator;

/// A binary file with a Unicode path. Failures throw std::runtime_error, with a message that is
/// the same on every system and under every locale.
class File {
public:
    /// Opens a regular file for reading.
    static File Open(std::u16string_view path);

    /// Creates a file for writing, or empties it.
    static File Create(std::u16string_view path);

    /// Returns the number of bytes read: less than the buffer holds only at the end of the file.
    std::size_t Read(std::span<char> buffer);

    void Write(std::string_view bytes);
    void Flush();

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    explicit File(std::FILE* stream) : m_Stream(stream) {}

    std::unique_ptr<std::FILE, Closer> m_Stream;
};

}  // namespace platform
