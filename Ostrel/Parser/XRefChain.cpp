// The cross-reference sections, from the newest back along Prev. A chain is all tables or all
// streams; a table's trailer may add a chain of streams with XRefStm. A file that has been saved
// often has thousands of sections, so chains are followed in loops and not by recursion.
#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Exception.h"
#include "Parser/AutoReleaseList.h"
#include "Parser/Decimal.h"
#include "Parser/PDFParser.h"

namespace ostrel {
namespace {

constexpr double kFirstVersionWithStreams = 1.5;
constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();

/// "0000012345 00000 n" and two bytes for the end of the line.
constexpr int kTableEntrySize = 20;

class LoopGuard {
public:
    void Visit(int offset) {
        if (!visited.insert(offset).second) throw_malformed("xref Prev loop (offset = %d)", offset);
    }

private:
    std::unordered_set<int> visited;
};

void set_table_entry(XRef& xref, int objnum, std::string_view entry) {
    // An offset beyond 32 bits is just another beyond the file, which matters only if it is used.
    const auto offset = std::min(leading_decimal<std::int64_t>(entry.substr(0, 10)), kMaxInt);
    const int gen = leading_decimal<int>(entry.substr(11, 5));
    xref.SetEntry(objnum, static_cast<int>(offset), gen, entry[17], 0);
}

/// The byte widths of the three fields of a cross-reference stream's rows.
using Widths = std::array<int, 3>;

/// A run of consecutive object numbers.
struct Subsection {
    int first;
    int count;
};

int require_not_negative(CosObj& number, const char* key) {
    const int value = number.AsNumber().ToInt();
    if (value < 0) throw_malformed("xref stream : %s is negative", key);
    return value;
}

Widths read_widths(const CosDict& dict) {
    const auto& array = dict.Require<CosArray>("W", "xref stream : W not found");
    if (array.Size() != 3) throw_malformed("xref stream : W size is illegal");
    const auto width = [&](int i) { return require_not_negative(array.Require(i), "W"); };
    return {width(0), width(1), width(2)};
}

std::vector<Subsection> read_subsections(const CosDict& dict, CosNumber& size) {
    const CosArray* index = dict.Find<CosArray>("Index");
    if (index == nullptr) return {{0, require_not_negative(size, "Size")}};
    // Any number of streams can share one array.
    dict.doc->budget.SpendWork(std::int64_t{index->Size()} * Budget::kStepWork);
    std::vector<Subsection> subsections;
    for (int i = 0; i < index->Size(); i += 2) {
        subsections.push_back({require_not_negative(index->Require(i), "Index"),
                               require_not_negative(index->Require(i + 1), "Index")});
    }
    return subsections;
}

void set_stream_entry(XRef& xref, int objnum, const std::uint8_t* row, const Widths& w) {
    const int type = w[0] == 0 ? 1 : read_big_endian(row, 0, w[0]);
    if (type < 0 || type > 2) throw_malformed("xref stream : illegal entry type");
    xref.SetEntry(objnum, read_big_endian(row, w[0], w[1]), read_big_endian(row, w[0] + w[1], w[2]),
                  type == 0 ? XRefEntry::kFree : XRefEntry::kInUse,
                  type == 2 ? XRefEntry::kInObjectStream : std::uint8_t{0});
}

void read_stream_entries(CosStream& stream) {
    const CosDict& dict = *stream.dict;
    if (dict.Require<CosName>("Type", "xref stream : Type not found").GetValue() != "XRef") {
        throw_malformed("xref stream : Type is illegal");
    }
    auto& size = dict.Require<CosNumber>("Size", "xref stream : Size not found");
    const Widths widths = read_widths(dict);
    const std::vector<Subsection> subsections = read_subsections(dict, size);

    const std::int64_t row_size = std::int64_t{widths[0]} + widths[1] + widths[2];
    if (row_size == 0 || row_size > kMaxInt) throw_malformed("xref stream : W is illegal");
    std::int64_t rows = 0;
    for (const Subsection& subsection : subsections) rows += subsection.count;
    if (rows > kMaxInt / (row_size + 1)) throw_malformed("xref stream : too many entries");

    AutoReleaseList scope;
    int len = 0;
    const auto size_with_tags = static_cast<int>((row_size + 1) * rows);
    const std::uint8_t* row = scope.AddBuffer(stream.Decode(size_with_tags, len));
    if (const auto expected = static_cast<int>(row_size * rows); len != expected) {
        throw_malformed("xref stream : decode size(%d) is different calc size(%d)", len, expected);
    }
    stream.doc->budget.SpendWork(len + rows * Budget::kStepWork);
    for (const auto& [first, count] : subsections) {
        if (count > 0) stream.doc->xref.Grow(std::int64_t{first} + count);
        for (int i = 0; i < count; ++i, row += row_size) {
            set_stream_entry(stream.doc->xref, first + i, row, widths);
        }
    }
    stream.doc->budget.ReleaseDecodedBytes(len);
}

}  // namespace

int read_big_endian(const std::uint8_t* data, int offset, int width) {
    std::uint32_t value = 0;
    for (int i = std::max(width - 4, 0); i < width; ++i) value = value << 8 | data[offset + i];
    return static_cast<int>(value);
}

/// Reads the whole chain, and returns its newest trailer.
const CosDict& PDFParser::ParseXRef(int offset) {
    buffer.Seek(offset, 4);
    const std::string_view start = buffer.Rest();
    if (start != "xref") {
        const bool is_label = !start.empty() && is_digit(start.front());
        if (!is_label || doc.version < kFirstVersionWithStreams) throw_malformed("invalid xref");
        return ParseXRefStream(offset);
    }

    LoopGuard loop_guard;
    for (std::optional<int> next = offset; next;) {
        loop_guard.Visit(*next);
        std::unique_ptr<CosDict> trailer = ParseXRefTable(*next);
        next = trailer->FindInt("Prev");
        if (!doc.trailer) doc.trailer = std::move(trailer);
    }
    return *doc.trailer;
}

/// Reads one table, and returns its trailer.
std::unique_ptr<CosDict> PDFParser::ParseXRefTable(int offset) {
    constexpr int kKeywordWindow = 8;
    constexpr int kSubsectionHeaderWindow = 24;

    buffer.Seek(offset, kKeywordWindow);
    if (!MatchKeyword("xref")) throw_malformed("invalid xref");
    buffer.SkipWhitespace();
    buffer.Seek(buffer.Offset(), kSubsectionHeaderWindow);
    while (is_digit(buffer.Peek())) {
        ParseSubsection();
        buffer.Seek(buffer.Offset(), kSubsectionHeaderWindow);
    }
    if (!MatchKeyword("trailer")) throw_malformed("invalid xref");
    return ParseTrailer(buffer.Offset());
}

void PDFParser::ParseSubsection() {
    const int first = ReadInt();
    const int count = ReadInt();
    buffer.SkipWhitespace();
    if (count < 0) throw_fatal_error(kWindowLengthCheck);
    if (count > buffer.BytesFrom(buffer.Offset()) / kTableEntrySize) {
        throw_malformed("xref entries run past the end of the file");
    }
    if (count > 0) doc.xref.Grow(std::int64_t{first} + count);

    buffer.Seek(buffer.Offset(), count * kTableEntrySize);
    for (int i = 0; i < count; ++i) {
        if (buffer.Peek(kTableEntrySize - 1) == kEndOfData) throw_malformed("invalid xref");
        set_table_entry(doc.xref, first + i, buffer.Rest());
        buffer.Skip(kTableEntrySize);
    }
}

std::unique_ptr<CosDict> PDFParser::ParseTrailer(int offset) {
    buffer.Seek(offset, ReadBuffer::kBlockSize);
    std::unique_ptr<CosObj> object = ParseObject(0);
    if (!object) throw_malformed("trailer dictionary not found");
    if (!object->Is<CosDict>()) object->CastError(CosType::Dict);
    std::unique_ptr<CosDict> trailer(static_cast<CosDict*>(object.release()));

    // Before Prev, as the standard has it: older tables list the compressed objects as free.
    if (doc.version >= kFirstVersionWithStreams) {
        if (const std::optional<int> stream = trailer->FindInt("XRefStm")) ParseXRefStream(*stream);
    }
    return trailer;
}

/// Reads a chain of streams, and returns the dictionary of the newest.
const CosDict& PDFParser::ParseXRefStream(int offset) {
    LoopGuard loop_guard;
    for (std::optional<int> next = offset; next;) {
        loop_guard.Visit(*next);
        if (const auto known = xref_streams.find(*next); known != xref_streams.end()) {
            // Another trailer has led here, so this stream and all before it have been read.
            if (const int id = known->second->id; IsListedAt(id, *next)) XRef::WarnDuplicate(id);
            break;
        }
        const CosStream& stream = ParseXRefStreamSection(*next);
        xref_streams.emplace(*next, &stream);
        next = stream.dict->FindInt("Prev");
    }
    return *xref_streams.at(offset)->dict;
}

const CosStream& PDFParser::ParseXRefStreamSection(int offset) {
    buffer.Seek(offset, ReadBuffer::kBlockSize);
    const int id = ReadInt();
    ReadInt();  // the generation
    if (!MatchKeyword("obj")) throw_malformed("xref stream : obj label not found");

    AutoReleaseList scope;
    CosObj* object = scope.AddObject(ParseObject(id));
    if (object == nullptr) throw_malformed("xref stream : object not found");
    auto& stream = object->As<CosStream>();
    read_stream_entries(stream);

    // Office suites do not list the stream, and a later update may have reused its number.
    if (IsListedAt(id, offset)) {
        doc.xref.SetObject(id, scope.Release(object));
    } else {
        doc.unlisted_streams.push_back(scope.Release(object));
    }
    return stream;
}

bool PDFParser::IsListedAt(int objnum, int offset) const {
    if (objnum < 0 || objnum >= doc.xref.Size()) return false;
    const XRefEntry& entry = doc.xref.GetEntry(objnum);
    return entry.IsInFile() && entry.offset == offset;
}

}  // namespace ostrel
