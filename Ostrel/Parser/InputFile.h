#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {

/// A file that is read at given positions. It reads ahead, because pages tend to follow each other
/// and the C library makes a system call for every seek.
class InputFile {
public:
    explicit InputFile(const std::string& path);

    /// False also for a folder, a device, or a file too large for 32-bit offsets.
    bool IsOpen() const { return stream != nullptr; }
    int Size() const { return size; }

    /// Reads up to `count` bytes, and returns how many there were.
    int ReadAt(int position, std::uint8_t* bytes, int count);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    static constexpr int kReadAhead = 8 << 10;

    bool Measure();
    int ReadFromStream(int position, std::uint8_t* bytes, int count);

    std::unique_ptr<std::FILE, Closer> stream;
    int size = 0;
    /// On the heap, because each of a row of nested loads has room for a file in its stack frame.
    std::vector<std::uint8_t> ahead = std::vector<std::uint8_t>(kReadAhead);
    int ahead_position = 0;
    int ahead_count = 0;
};

}  // namespace ostrel
