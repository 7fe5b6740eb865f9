// All paths are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace support {

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

/// The path of a file of the source tree.
std::string SourcePath(std::string_view relative);

/// A new folder, removed with its contents on destruction. Its name is Japanese, so that every test
/// that uses a file also tries such a path.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return m_Path; }
    std::string Path(std::string_view name) const;

    /// Returns the path of the new file.
    std::string Write(std::string_view name, std::string_view bytes) const;
    std::string Read(std::string_view name) const { return ReadFile(Path(name)); }

    /// Sorted.
    std::vector<std::string> FileNames() const;

private:
    std::string m_Path;
};

}  // namespace support
