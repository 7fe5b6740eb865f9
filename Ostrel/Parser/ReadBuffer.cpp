/*
 * Keeps one window of bytes on a PDF file or on memory for a reader that walks it with a cursor.
 * Seek replaces the window and ReadMore appends to it; both get room from Reserve and bytes from
 * Fill. SetData puts outside bytes in its place until the next Seek.
 */
#include "Parser/ReadBuffer.h"

#include <algorithm>
#include <limits>

#include "Exception.h"

namespace ostrel {
namespace {

constexpr int kMaxSize = std::numeric_limits<int>::max();

/// More than the largest cross-reference table takes, and about what a 32-bit host can spare.
constexpr int kMaxCapacity = 512 << 20;

}  // namespace

ReadBuffer::ReadBuffer(const std::string& path, int size, int header_position,
                       Budget& document_budget)
    : fp(path),
      capacity(size),
      header_offset(header_position),
      file_size(fp.Size()),
      budget(document_budget) {
    if (!fp.IsOpen()) throw Exception(PDFCheckError::OpenFailed, "can't open pdf file");
    if (!try_resize(block, size)) {
        throw Exception(PDFCheckError::OutOfMemory, "ReadBuffer buffer allocation fail (size=%d)",
                        size);
    }
    data = block.get();
}

void ReadBuffer::Seek(int offset, int count) {
    // Offsets behind a late header can pass this and still lie beyond the data; the clamp below
    // then leaves the window empty.
    if (offset < 0 || offset > file_size) throw_fatal_error(kWindowOffsetCheck);
    if (count < 0) throw_fatal_error(kWindowLengthCheck);
    // Reserve and Fill work on `block`, so a view of memory has to be dropped first.
    SetData(block.get(), 0);
    Reserve(count);
    base = offset;
    Fill(std::clamp(BytesFrom(offset), 0, count));
}

void ReadBuffer::SetData(const std::uint8_t* bytes, int count) {
    data = bytes;
    len = count;
    base = 0;
    pos = 0;
}

bool ReadBuffer::ReadMore() {
    if (base == 0) return false;
    // Doubling keeps the copying in proportion to the bytes read: a full window of 4096 grows to
    // 8192, one of 100 to 2048.
    if (capacity - len < kBlockSize) Reserve(std::int64_t{2} * std::max(capacity, kBlockSize));
    return Fill(kBlockSize) > 0;
}

void ReadBuffer::SkipWhitespace() {
    TakeWhile([](int byte) { return has_class(byte, CharClass::Whitespace); });
}

void ReadBuffer::SkipToEOL() {
    TakeWhile([](int byte) { return byte != '\r' && byte != '\n'; });
}

void ReadBuffer::Reserve(std::int64_t size) {
    if (size <= capacity) return;
    const std::int64_t rounded = (size + kBlockSize - 1) / kBlockSize * kBlockSize;
    const auto new_capacity = static_cast<int>(std::min<std::int64_t>(rounded, kMaxSize));
    if (rounded > kMaxCapacity || !try_resize(block, new_capacity)) {
        throw Exception(PDFCheckError::OutOfMemory, "ReadBuffer buffer reallocation fail (size=%d)",
                        new_capacity);
    }
    capacity = new_capacity;
    // The block may have moved, which ends the life of views taken from it.
    data = block.get();
}

int ReadBuffer::Fill(int count) {
    // Never beyond the measured size, even if the file has grown, so that offsets cannot overflow.
    const int present = std::min(count, BytesFrom(base) - len);
    // With 300 bytes left and 1024 wanted, this call reads 300 and the next none, which tells
    // ReadMore to stop.
    const int received =
        present > 0 ? fp.ReadAt(header_offset + base + len, block.get() + len, present) : 0;
    if (received != count) {
        // Sound files get this too, when an object ends near the end of the file.
        print_warning("fread returns different value(%d) from required size(%d)", received, count);
    }
    len += received;
    return received;
}

}  // namespace ostrel
