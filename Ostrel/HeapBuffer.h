#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ostrel {

struct FreeBytes {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

/// Bytes from malloc: unlike a vector's they are not cleared, and can often grow in place.
using HeapBuffer = std::unique_ptr<std::uint8_t[], FreeBytes>;

/// Allocates, grows or shrinks `buffer`. After a failure it is unchanged. `size` is at least 0.
[[nodiscard]] inline bool try_resize(HeapBuffer& buffer, int size) {
    std::uint8_t* old_bytes = buffer.release();
    void* new_bytes = std::realloc(old_bytes, static_cast<std::size_t>(std::max(size, 1)));
    buffer.reset(new_bytes != nullptr ? static_cast<std::uint8_t*>(new_bytes) : old_bytes);
    return new_bytes != nullptr;
}

}  // namespace ostrel
