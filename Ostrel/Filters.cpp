/*
 * Inflates Flate data and undoes the row predictor that may have been applied before compression.
 * flate_decode calls inflate_all, which grows a block until the data ends or passes the limit left
 * in the budget, and then apply_decode_parms, which works in place on that block. Row sizes are
 * computed and checked against the data before a byte is changed, so the predictor loops need no
 * bounds checks of their own.
 */
#include "Filters.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "CosLayer/CosDocument.h"
#include "Exception.h"

namespace ostrel {
namespace {

// A positive number makes zlib expect its own header and checksum, and 15 admits the largest
// window, 32 KiB.
constexpr int kWindowBits = 15;
// The first guess at the output size when there is no hint. A wrong guess costs another round or
// some surplus, not correctness.
constexpr std::int64_t kUsualRatio = 10;
/// No deflated data expands further, so a larger size hint is a lie.
constexpr std::int64_t kMaxRatio = 1032;

constexpr int kTiffPredictor = 2;
// The PNG numbers are treated alike, because the tag in front of each row selects the actual
// filter.
constexpr int kFirstPngPredictor = 10;
constexpr int kLastPngPredictor = 15;

// Owns a zlib stream from setup to inflateEnd. Fill may be called repeatedly with a larger block,
// and the destructor cleans up when something throws before End. Copies are forbidden because two
// of them would end the same zlib state.
class Inflater {
public:
    Inflater(const std::uint8_t* in, int in_len) {
        stream.next_in = in;
        stream.avail_in = static_cast<uInt>(in_len);
        const int status = inflateInit2(&stream, kWindowBits);
        if (status != Z_OK) throw_malformed("inflateInit2 fail : sts = %d", status);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&stream); }  // harmless after End

    int Produced() const { return static_cast<int>(stream.total_out); }

    /// Goes on filling `block`, which holds the output so far. Returns whether that is all.
    bool Fill(std::uint8_t* block, int size) {
        const bool is_first_call = stream.next_out == nullptr;
        // Set anew on each call, because resizing may have moved the block.
        stream.next_out = block + Produced();
        stream.avail_out = static_cast<uInt>(size - Produced());
        const int status = inflate(&stream, Z_SYNC_FLUSH);
        // Z_BUF_ERROR means that no progress was possible. On a later call the input simply ran
        // out when the block was full, so the output so far is taken as complete. On the first
        // call it is an error.
        if (status == Z_STREAM_END || (status == Z_BUF_ERROR && !is_first_call)) return true;
        if (status != Z_OK) throw_malformed("inflate fail : sts = %d", status);
        // With the block full, output may be pending even though the input is used up.
        return stream.avail_out > 0;
    }

    void End() {
        // Called apart from the destructor so that a bad status can be thrown.
        const int status = inflateEnd(&stream);
        if (status != Z_OK) throw_malformed("inflateEnd fail : sts = %d", status);
    }

private:
    // Zeroed, which selects zlib's default allocator and leaves next_out null, by which Fill knows
    // its first call.
    z_stream stream{};
};

[[noreturn]] void throw_cannot_allocate(int size) {
    throw Exception(PDFCheckError::OutOfMemory, "malloc(%d) fail in decode", size);
}

HeapBuffer inflate_all(const std::uint8_t* in, int in_len, int size_hint, int limit, int& out_len) {
    // One byte more than the limit tells data that just fits from data that goes on.
    const std::int64_t largest = limit + 1;
    // For 100 bytes of input the guess is 1000 without a hint, and a hint of a million is cut to
    // 103200.
    std::int64_t wanted = size_hint > 0 ? std::min<std::int64_t>(size_hint, kMaxRatio * in_len)
                                        : kUsualRatio * in_len;

    Inflater inflater(in, in_len);
    HeapBuffer block;
    for (bool is_done = false; !is_done;) {
        // The lower bound keeps empty input from asking for a block of no bytes.
        const auto size = static_cast<int>(std::clamp<std::int64_t>(wanted, 1, largest));
        if (!try_resize(block, size)) throw_cannot_allocate(size);
        is_done = inflater.Fill(block.get(), size);
        wanted = std::int64_t{2} * size;
        // A full block of the largest size holds limit + 1 bytes and throws here, so the loop
        // cannot repeat at that size.
        if (inflater.Produced() > limit) throw_cannot_allocate(static_cast<int>(wanted));
    }
    out_len = inflater.Produced();
    inflater.End();
    if (!try_resize(block, out_len)) throw_cannot_allocate(out_len);  // gives the surplus back
    return block;
}

// Sizes in bytes. A row is counted without its PNG tag, and a pixel is at least one byte, even if
// several share it.
struct RowLayout {
    int pixel_size;
    int row_size;
    int rows;
};

[[noreturn]] void throw_rows_do_not_fit() {
    throw Exception(PDFCheckError::Unsupported, "apply_decode_parms : rows do not fit the data");
}

RowLayout lay_out_rows(int bits, int colors, int columns, std::optional<int> height, int tag_size,
                       int len) {
    // Also keeps the divisions below from dividing by zero.
    if (bits <= 0 || colors <= 0 || columns <= 0) throw_rows_do_not_fit();
    // One byte short of the int maximum, so that adding the tag to a row cannot overflow.
    constexpr std::int64_t kMaxRowBits = std::int64_t{8} * (std::numeric_limits<int>::max() - 1);
    const std::int64_t pixel_bits = std::int64_t{bits} * colors;
    // Dividing the limit avoids a product that might not fit 64 bits. Two ints multiplied, as
    // above, do fit.
    if (pixel_bits > kMaxRowBits / columns) throw_malformed("apply_decode_parms : row too long");

    // Rounds up to whole bytes: 10 pixels of one bit take 2 bytes.
    const auto row_size = static_cast<int>((pixel_bits * columns + 7) / 8);
    // An incomplete last row is not counted. With 8 bits, 3 colors and 5 columns a PNG row takes
    // 15 + 1 bytes, so 100 bytes hold 6 rows.
    const int rows_present = len / (row_size + tag_size);
    if (height && (*height <= 0 || *height > rows_present)) throw_rows_do_not_fit();
    return {std::max(static_cast<int>(pixel_bits / 8), 1), row_size, height.value_or(rows_present)};
}

void undo_tiff_predictor(std::uint8_t* row, const RowLayout& layout) {
    for (int k = 0; k < layout.rows; ++k, row += layout.row_size) {
        for (int i = layout.pixel_size; i < layout.row_size; ++i) {
            // Going left to right, the byte one pixel back is already restored. Single-byte pixels
            // stored as 10, 5, 5 become 10, 15, 20, and sums wrap at 256.
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - layout.pixel_size]);
        }
    }
}

int png_prediction(int tag, int left, int up, int upper_left) {
    switch (tag) {
        case 0:
            return 0;
        case 1:
            return left;
        case 2:
            return up;
        case 3:
            // The sum is an int, so 200 and 100 give 150 instead of wrapping first.
            return (left + up) / 2;
        case 4:
            return paeth_predictor(left, up, upper_left);
        default:
            throw Exception(PDFCheckError::Unsupported,
                            "apply_decode_parms : not supported PNG filter(%d)", tag);
    }
}

/// Each row loses its tag, so the output trails the input through the same block.
void undo_png_predictor(std::uint8_t* out, const RowLayout& layout) {
    const std::uint8_t* in = out;
    for (int k = 0; k < layout.rows; ++k) {
        const int tag = *in++;
        for (int i = 0; i < layout.row_size; ++i, ++in, ++out) {
            const bool has_left = i >= layout.pixel_size;
            // Neighbours are taken from the restored output, not from the input, and count as 0
            // beyond the left or top edge.
            const int left = has_left ? out[-layout.pixel_size] : 0;
            const int up = k > 0 ? out[-layout.row_size] : 0;
            const int upper_left =
                k > 0 && has_left ? out[-layout.row_size - layout.pixel_size] : 0;
            *out = static_cast<std::uint8_t>(*in + png_prediction(tag, left, up, upper_left));
        }
    }
}

}  // namespace

HeapBuffer flate_decode(const CosDict& dict, int in_len, const std::uint8_t* in, int size_hint,
                        int& out_len) {
    Budget& budget = dict.doc->budget;
    // The limit is what the budget has left, so holding the result afterwards cannot exceed it.
    HeapBuffer data = inflate_all(in, in_len, size_hint, budget.DecodedBytesLeft(), out_len);
    budget.HoldDecodedBytes(out_len);  // at once: the next lookup may inflate another stream

    if (CosObj* parms = dict.Get("DecodeParms", /*resolve=*/true)) {
        // An array of parameters is refused too, even when the filters are given as an array.
        if (!parms->Is<CosDict>()) {
            throw Exception(PDFCheckError::Unsupported, "flate_decode : not supported DecodeParms");
        }
        apply_decode_parms(dict, parms->As<CosDict>(), data.get(), out_len);
    }
    return data;
}

void apply_decode_parms(const CosDict& dict, const CosDict& parms, std::uint8_t* data, int& len) {
    // Rows are measured by the stream's own depth; the parameters' is only required to be 8.
    const int stream_bits = dict.FindInt("BitsPerComponent").value_or(8);
    const int predictor = parms.FindInt("Predictor").value_or(1);
    const bool is_png = predictor >= kFirstPngPredictor && predictor <= kLastPngPredictor;
    // Other predictors, including the default of 1, leave the data and its length as they are.
    if (!is_png && predictor != kTiffPredictor) return;

    const int colors = parms.FindInt("Colors").value_or(1);
    const int bits = parms.FindInt("BitsPerComponent").value_or(8);
    const int columns = parms.FindInt("Columns").value_or(1);
    const std::optional<int> height = dict.FindInt("Height");
    if (bits != 8) {
        throw Exception(PDFCheckError::Unsupported,
                        "apply_decode_parms : not supported BitsPerComponent(%d)", bits);
    }

    const RowLayout layout =
        lay_out_rows(stream_bits, colors, columns, height, is_png ? 1 : 0, len);
    // Charged before the loops run, one unit for each inflated byte.
    dict.doc->budget.SpendWork(len);
    if (is_png) {
        undo_png_predictor(data, layout);
        // Drops the tags and whatever follows the last row: 6 rows of 15 bytes leave 90 of 100.
        // The TIFF branch keeps the length, as its rows have no tags.
        len = layout.rows * layout.row_size;
    } else {
        undo_tiff_predictor(data, layout);
    }
}

int paeth_predictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    // Picks the neighbour nearest to a + b - c. For 10, 20 and 18 that is 12, and the distances 2,
    // 8 and 6 select a. Ties go to a, then b, an order that the PNG format fixes, so changing it
    // would restore wrong bytes.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace ostrel
