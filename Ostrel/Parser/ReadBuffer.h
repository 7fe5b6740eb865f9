#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Budget.h"
#include "HeapBuffer.h"
#include "Parser/CharClass.h"
#include "Parser/InputFile.h"

namespace ostrel {

/// A window, with a cursor, on a stretch of the file or on bytes in memory. Offsets are logical:
/// they count from the "%PDF-" header.
class ReadBuffer {
public:
    /// The size of a usual window, and of each step by which it is extended.
    static constexpr int kBlockSize = 1024;

    /// Every byte that the cursor passes is charged to `document_budget`.
    ReadBuffer(const std::string& path, int size, int header_position, Budget& document_budget);

    /// Makes the window `count` bytes of the file, or as many as there are.
    void Seek(int offset, int count);

    /// Makes the window a view of `bytes`, which must live for as long as it is read.
    void SetData(const std::uint8_t* bytes, int count);

    /// Extends a window on the file. Returns false at the end of the data.
    bool ReadMore();

    /// The byte so far ahead of the cursor, or kEndOfData.
    int Peek(int ahead = 0) {
        while (ahead >= len - pos) {
            if (!ReadMore()) return kEndOfData;
        }
        return data[pos + ahead];
    }

    /// Moves the cursor over bytes that Peek has seen.
    void Skip(int count = 1) {
        budget.SpendWork(count);
        pos += count;
    }

    /// Moves the cursor over the bytes that satisfy `predicate`. The view of them is valid until
    /// the window changes.
    template <class Predicate>
    std::string_view TakeWhile(Predicate predicate) {
        int end = pos;
        do {
            while (end < len && predicate(data[end])) ++end;
        } while (end == len && ReadMore());
        const int count = end - pos;
        const std::string_view taken = Rest().substr(0, static_cast<std::size_t>(count));
        Skip(count);
        return taken;
    }

    void SkipWhitespace();
    void SkipToEOL();

    /// The window from the cursor on.
    std::string_view Rest() const {
        return {reinterpret_cast<const char*>(data) + pos, static_cast<std::size_t>(len - pos)};
    }

    /// The logical offset of the cursor.
    int Offset() const { return base + pos; }

    /// How many bytes the file has from a logical offset on; negative beyond its end.
    int BytesFrom(int offset) const { return file_size - header_offset - offset; }

    InputFile fp;
    /// The window: `block`, or what SetData was given.
    const std::uint8_t* data = nullptr;
    /// The offset of the window. One at 0, like one in memory, is never extended.
    int base = 0;
    int capacity = 0;
    int len = 0;
    int pos = 0;
    int header_offset;
    int file_size;

private:
    /// Makes `block` hold at least so many bytes.
    void Reserve(std::int64_t size);
    /// Appends up to `count` bytes of the file to the window, and returns how many.
    int Fill(int count);

    HeapBuffer block;
    Budget& budget;
};

}  // namespace ostrel
