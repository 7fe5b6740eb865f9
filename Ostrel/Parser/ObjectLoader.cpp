/*
 * Finds an object by its number and parses it if its cross-reference entry does not hold it yet.
 * The object lies either in the file or in an object stream, and both ways end by handing it to
 * SetObject. An object stream is decoded once, and its contents stay with the stream object.
 * Loading moves the parser's buffer, so a position from before a load does not outlast it.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "Exception.h"
#include "Parser/AutoReleaseList.h"
#include "Parser/PDFParser.h"

namespace ostrel {
namespace {

/// Opening an object stream may need a value that lies in another, which no real file does more
/// than once or twice. Each level is on the host's stack.
constexpr std::size_t kMaxOpeningStreams = 16;

/// Notes, while it lives, that an object stream is being opened.
class OpeningStream {
public:
    OpeningStream(CosDocument& doc, int stream_number) : opening(doc.opening_streams) {
        // A number already on the list means that the stream needs itself in order to open, which
        // would never end.
        if (opening.size() == kMaxOpeningStreams ||
            std::ranges::find(opening, stream_number) != opening.end()) {
            throw_malformed("object stream : recursive load (id = %d)", stream_number);
        }
        opening.push_back(stream_number);
    }
    OpeningStream(const OpeningStream&) = delete;
    OpeningStream& operator=(const OpeningStream&) = delete;
    // Removing the last entry is enough, because these guards are locals of nested calls and end
    // in reverse order.
    ~OpeningStream() { opening.pop_back(); }

private:
    std::vector<int>& opening;
};

}  // namespace

CosObj* PDFParser::LoadObject(int objnum, int /*gen*/) {
    const XRefEntry& entry = doc.xref.GetEntry(objnum);
    if (entry.type != XRefEntry::kInUse) return nullptr;
    if (entry.object) return entry.object.get();
    return entry.IsInFile() ? LoadObjectAt(objnum) : LoadFromObjStm(objnum);
}

CosObj* PDFParser::LoadObjectAt(int objnum) {
    const XRefEntry& entry = doc.xref.GetEntry(objnum);
    if (entry.offset == 0) return nullptr;

    buffer.Seek(entry.offset, ReadBuffer::kBlockSize);
    // A wrong object number is fatal, while a wrong generation below only gives a warning.
    if (const int label = ReadInt(); label != objnum) {
        throw_malformed("unmatch between object label-id(%d) and ref-id(%d)", label, objnum);
    }
    const auto entry_gen = static_cast<std::int16_t>(entry.gen);  // so 65535 is -1
    if (const int gen = ReadInt(); gen != entry_gen) {
        // Misspelt, but hosts may look for this text.
        print_warning("unmatch between object label-generation(%d) and entry-gereration(%d)", gen,
                      entry_gen);
    }
    if (!MatchKeyword("obj")) throw_malformed("object label not found");
    return doc.xref.SetObject(objnum, ParseObject(objnum));
}

CosObj* PDFParser::LoadFromObjStm(int objnum) {
    const XRefEntry& entry = doc.xref.GetEntry(objnum);
    // For an object in an object stream, the entry's offset is the number of that stream and its
    // gen is the index within it.
    const ObjStmCache& cache = OpenObjStm(entry.offset);

    const auto index = static_cast<int>(entry.gen);
    if (index >= cache.count || index == XRefEntry::kIllegalIndex) {
        throw_malformed("object stream : illegal index (id = %d)", objnum);
    }
    const ObjStmCache::Pair& pair = cache.pairs[static_cast<std::size_t>(index)];
    if (pair.objnum != objnum) {
        throw_malformed("object stream : object id unmatch (id = %d)", objnum);
    }

    // Added in 64 bits, because both numbers come from the file and their sum may not fit in 32.
    // With First 20 and position 15, the object starts at 35.
    const std::int64_t start = std::int64_t{cache.first} + pair.position;
    // A start equal to data_len passes. It leaves no bytes, and ParseObject then reports the end
    // of the data.
    if (start < 0 || start > cache.data_len) {
        throw_malformed("object stream : illegal position (id = %d)", objnum);
    }
    buffer.SetData(cache.data.get() + start, static_cast<int>(cache.data_len - start));
    return doc.xref.SetObject(objnum, ParseObject(objnum));
}

const ObjStmCache& PDFParser::OpenObjStm(int stream_number) {
    // An object stream has to lie in the file itself, not within another object stream.
    CosObj* object =
        doc.xref.GetEntry(stream_number).IsInFile() ? doc.GetObject(stream_number) : nullptr;
    if (object == nullptr) throw_malformed("object stream : not found (id = %d)", stream_number);

    auto& stream = object->As<CosStream>();
    if (!stream.objstm_cache) {
        const OpeningStream opening(doc, stream_number);
        // Set only once reading has succeeded, so a failed attempt leaves no half-filled cache.
        stream.objstm_cache = ReadObjStm(stream);
    }
    return *stream.objstm_cache;
}

std::unique_ptr<ObjStmCache> PDFParser::ReadObjStm(CosStream& stream) {
    const CosDict& dict = *stream.dict;
    if (dict.Require<CosName>("Type", "object stream : Type not found").GetValue() != "ObjStm") {
        throw_malformed("object stream : Type is illegal");
    }
    auto cache = std::make_unique<ObjStmCache>();
    cache->count = dict.Require<CosNumber>("N", "object stream : N not found").ToInt();
    cache->first = dict.Require<CosNumber>("First", "object stream : First not found").ToInt();

    AutoReleaseList scope;
    // The list owns the bytes while the pairs are read, and frees them if that throws.
    std::uint8_t* data = scope.AddBuffer(stream.Decode(0, cache->data_len));
    buffer.SetData(data, cache->data_len);
    const auto read_number = [this] {
        buffer.SkipWhitespace();
        // ReadInt would give 0 here without complaint. The check also ends the loop when N
        // promises more pairs than the data holds.
        if (!is_digit(buffer.Peek())) throw_malformed("object stream : N is illegal");
        doc.budget.SpendWork(Budget::kStepWork);
        return ReadInt();
    };
    // Each pair is an object number and then its position, in the order that braces guarantee: "11
    // 0 12 30" with N 2 gives (11, 0) and (12, 30). A negative N gives no pairs.
    for (int i = 0; i < cache->count; ++i) cache->pairs.push_back({read_number(), read_number()});
    cache->data = scope.Release(data);
    return cache;
}

}  // namespace ostrel
