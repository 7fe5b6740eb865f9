#include "Support/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "Support/Strings.h"

namespace support {
namespace {

namespace fs = std::filesystem;

fs::path ToPath(const std::string& utf8) {
    return std::u8string(utf8.begin(), utf8.end());
}

std::string FromPath(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

}  // namespace

std::string ReadFile(const std::string& path) {
    std::ifstream file(ToPath(path), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    fs::remove(ToPath(path));  // file systems flush a file that is overwritten, which is slow
    std::ofstream file(ToPath(path), std::ios::binary);
    if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path);
}

std::string SourcePath(std::string_view relative) {
    return Cat(SOURCE_DIR, "/", relative);
}

TempFolder::TempFolder() {
    std::random_device random;
    do {
        m_Path = FromPath(fs::temp_directory_path() / ToPath(Cat("検査表", random())));
    } while (!fs::create_directory(ToPath(m_Path)));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(ToPath(m_Path), ignored);
}

std::string TempFolder::Path(std::string_view name) const {
    return FromPath(ToPath(m_Path) / ToPath(std::string(name)));
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    WriteFile(Path(name), bytes);
    return Path(name);
}

std::vector<std::string> TempFolder::FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ToPath(m_Path))) {
        names.push_back(FromPath(entry.path().filename()));
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace support
