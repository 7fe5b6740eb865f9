#pragma once

#include <cstdint>

namespace ostrel {

/// What one document may cost. Objects may overlap and streams may be compressed twice over, so a
/// small file could otherwise keep the host busy for hours or fill its memory. Going over the
/// budget throws, with PDFCheckError::OutOfMemory.
class Budget {
public:
    /// The unit of work is one byte parsed. An object is charged about the memory that it takes.
    static constexpr int kObjectWork = 64;
    /// For a byte of a string, which is copied as the string grows.
    static constexpr int kStringByteWork = 4;
    /// For a cross-reference row, an element of an Index, or following a reference.
    static constexpr int kStepWork = 8;
    /// For coming back to what has been parsed, which sound files hardly ask for. It can lie
    /// anywhere in memory, and fetching it from there takes as long as making an object.
    static constexpr int kRevisitWork = kObjectWork;

    /// For the object streams that the document holds, and the streams that are being decoded.
    static constexpr int kMaxDecodedBytes = 256 << 20;

    explicit Budget(int file_size = 0);

    void SpendWork(std::int64_t amount) { Spend(work, amount); }

    /// For the bytes of a stream that are read from the file or passed to a further filter.
    void SpendStreamInput(int size) { Spend(stream_input, size); }

    int DecodedBytesLeft() const { return static_cast<int>(decoded_bytes); }
    void HoldDecodedBytes(int size) { Spend(decoded_bytes, size); }
    void ReleaseDecodedBytes(int size) { decoded_bytes += size; }

private:
    static void Spend(std::int64_t& left, std::int64_t amount) {
        if (amount > left) Fail();
        left -= amount;
    }

    [[noreturn]] static void Fail();

    std::int64_t work;
    std::int64_t stream_input;
    std::int64_t decoded_bytes;
};

}  // namespace ostrel
