#include "Budget.h"

#include <algorithm>

#include "Exception.h"

namespace ostrel {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

// Four million objects and keys for any file, and one more for each byte of the file, up to what a
// 32-bit host can hold. A small page has some 25, and one that lists its resources inline hundreds.
constexpr std::int64_t kBaseWork = 256 * kMiB;
constexpr std::int64_t kMaxWork = 1024 * kMiB;

// The streams of a sound file do not overlap, and each is read once. Crafted input to the inflater
// takes far longer per byte than anything takes to parse, hence the separate account.
constexpr std::int64_t kBaseStreamInput = 4 * kMiB;
constexpr std::int64_t kStreamInputPerFileByte = 2;

}  // namespace

Budget::Budget(int file_size)
    : work(std::min(kBaseWork + std::int64_t{kObjectWork} * file_size, kMaxWork)),
      stream_input(kBaseStreamInput + kStreamInputPerFileByte * file_size),
      decoded_bytes(kMaxDecodedBytes) {}

void Budget::Fail() {
    throw Exception(PDFCheckError::OutOfMemory, "too much data to parse for a file of this size");
}

}  // namespace ostrel
