/*
 * Counts the process's open descriptors through /proc, including the one the walk itself uses.
 */
#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>

namespace support {

inline std::ptrdiff_t OpenDescriptors() {
    using std::filesystem::directory_iterator;
    return std::distance(directory_iterator("/proc/self/fd"), directory_iterator());
}

}  // namespace support
