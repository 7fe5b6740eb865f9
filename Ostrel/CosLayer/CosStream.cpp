/*
 * Reads a stream's data from the file on demand and undoes its Flate filters. Decode starts from
 * read_data and feeds the output of one filter to the next, while an AutoReleaseList owns the
 * current block in case something throws. What is read and what is decoded is charged to the
 * document's budget on the way.
 */
#include "CosLayer/CosStream.h"

#include <optional>

#include "CosLayer/CosArray.h"
#include "CosLayer/CosDocument.h"
#include "Exception.h"
#include "Filters.h"
#include "Parser/AutoReleaseList.h"
#include "Parser/Decimal.h"
#include "Parser/PDFParser.h"

namespace ostrel {
namespace {

[[noreturn]] void throw_cannot_allocate(int size) {
    throw Exception(PDFCheckError::OutOfMemory, "CosStream read_data(%d) fail", size);
}

[[noreturn]] void throw_cannot_read() {
    throw Exception(PDFCheckError::ReadFailed, "CosStream : fread fail");
}

void require_flate(CosObj& filter) {
    if (!filter.Is<CosName>() || filter.As<CosName>().GetValue() != "FlateDecode") {
        throw Exception(PDFCheckError::Unsupported, "CosStream : filter not supported");
    }
}

}  // namespace

int CosStream::GetLength() {
    if (length == kNotRead) {
        // A length beyond 32 bits is just another length beyond the file.
        length = saturate(dict->Require<CosNumber>("Length", "CosStream : Length not found").value);
    }
    return length;
}

HeapBuffer CosStream::read_data() {
    const int size = GetLength();
    if (size < 0) throw_cannot_allocate(size);
    // Offsets count from the header: in a file of 1000 bytes with the header at 10 and the data at
    // 900, 90 bytes are left. A false length fails here, before it costs budget or memory.
    if (size > doc->file_size - doc->header_offset - data_offset) throw_cannot_read();
    doc->budget.SpendStreamInput(size);

    AutoReleaseList scope;
    HeapBuffer block;
    if (size > Budget::kMaxDecodedBytes || !try_resize(block, size)) throw_cannot_allocate(size);
    std::uint8_t* data = scope.AddBuffer(std::move(block));

    std::optional<InputFile> own_file;
    InputFile& file = doc->parser ? doc->parser->buffer.fp : own_file.emplace(doc->path);
    if (!file.IsOpen()) throw Exception(PDFCheckError::ReadFailed, "CosStream : fopen fail");
    if (file.ReadAt(doc->header_offset + data_offset, data, size) != size) throw_cannot_read();
    return scope.Release(data);
}

HeapBuffer CosStream::Decode(int size_hint, int& out_len) {
    AutoReleaseList scope;
    std::uint8_t* data = scope.AddBuffer(read_data());
    out_len = GetLength();

    CosObj* filter = dict->Get("Filter", /*resolve=*/true);
    const CosArray* chain =
        filter != nullptr && filter->Is<CosArray>() ? &filter->AsArray() : nullptr;
    // No Filter means no steps, and the bytes go out as they were read. A filter outside an array
    // is one step.
    const int steps = chain != nullptr ? chain->Size() : static_cast<int>(filter != nullptr);
    for (int step = 0; step < steps; ++step) {
        require_flate(chain != nullptr ? chain->Require(step).As<CosName>() : *filter);
        // The first input was already charged by read_data.
        if (step > 0) doc->budget.SpendStreamInput(out_len);
        // Held until the end of this pass, because flate_decode reads it while making the next
        // block.
        const HeapBuffer input = scope.Release(data);
        data = scope.AddBuffer(flate_decode(*dict, out_len, input.get(), size_hint, out_len));
    }
    // flate_decode counts its own output, so this is for unfiltered data.
    if (steps == 0) doc->budget.HoldDecodedBytes(out_len);
    return scope.Release(data);
}

}  // namespace ostrel
