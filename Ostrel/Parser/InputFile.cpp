/*
 * Reads a file at given positions through an unbuffered stream and one read-ahead window. The
 * constructor drops the stream if the file cannot be measured, and reading needs an open one.
 */
#include "Parser/InputFile.h"

#include <algorithm>
#include <limits>

namespace ostrel {

InputFile::InputFile(const std::string& path) : stream(std::fopen(path.c_str(), "rb")) {
    if (!stream) return;
    std::setvbuf(stream.get(), nullptr, _IONBF, 0);
    if (!Measure()) stream.reset();
}

int InputFile::ReadAt(int position, std::uint8_t* bytes, int count) {
    if (count > kReadAhead) return ReadFromStream(position, bytes, count);
    // The window must cover the whole request. If it holds 8192 bytes from 0, 100 bytes at 8100 do
    // not fit, as 8100 > 8092, and it is refilled from 8100.
    if (position < ahead_position || position - ahead_position > ahead_count - count) {
        ahead_position = position;
        ahead_count = ReadFromStream(position, ahead.data(), kReadAhead);
        // Close to the end, fewer bytes may be left.
        count = std::min(count, ahead_count);
    }
    std::copy_n(ahead.begin() + (position - ahead_position), count, bytes);
    return count;
}

bool InputFile::Measure() {
    if (std::fseek(stream.get(), 0, SEEK_END) != 0) return false;
    const std::int64_t end = std::ftell(stream.get());
    if (end < 0 || end > std::numeric_limits<int>::max()) return false;
    size = static_cast<int>(end);
    // A folder can be opened, and a 32-bit ftell can wrap around. Neither ends where it claims to.
    std::uint8_t beyond = 0;
    return ReadFromStream(size, &beyond, 1) == 0 && std::feof(stream.get()) != 0;
}

int InputFile::ReadFromStream(int position, std::uint8_t* bytes, int count) {
    if (std::fseek(stream.get(), position, SEEK_SET) != 0) return 0;
    return static_cast<int>(std::fread(bytes, 1, static_cast<std::size_t>(count), stream.get()));
}

}  // namespace ostrel
