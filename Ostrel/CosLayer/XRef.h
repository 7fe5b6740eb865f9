#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CosLayer/CosObj.h"

namespace ostrel {

/// Where an object lies and, once it is loaded, the object.
struct XRefEntry {
    static constexpr char kUnset = 0;
    static constexpr char kInUse = 'n';
    static constexpr char kFree = 'f';
    static constexpr std::uint8_t kInObjectStream = 1;
    /// Stands for all indexes from here on, which no stream needs: object numbers end here too.
    static constexpr int kIllegalIndex = (1 << 23) - 1;

    /// Whether the object is in use and lies directly in the file.
    bool IsInFile() const { return type == kInUse && (flags & kInObjectStream) == 0; }

    int offset = 0;              ///< or the number of its object stream
    unsigned gen : 23 = 0;       ///< its low 16 bits, or its whole index in its object stream
    unsigned type : 8 = kUnset;  ///< a damaged table can put any byte here
    unsigned flags : 1 = 0;
    std::unique_ptr<CosObj> object;
};
static_assert(sizeof(XRefEntry) == 8 + sizeof(void*), "a tiny file can ask for eight million");

/// The cross-reference table: an entry for each object number below Size().
class XRef {
public:
    /// The limit that the PDF standard gives.
    static constexpr int kMaxObjectNumber = 8'388'607;

    int Size() const { return size; }

    /// Doubles the capacity until the first `count` entries fit. SetEntry does so as it needs to;
    /// doing it once for many entries saves copying.
    void Grow(std::int64_t count);

    /// The first to set an entry wins, because the newest section is read first.
    void SetEntry(int objnum, int offset, int gen, char type, std::uint8_t flags);

    /// A number outside the table is a fatal error. Valid until the next SetEntry.
    const XRefEntry& GetEntry(int objnum) const;

    /// Takes over the object of an entry that has been set, and returns it. Null frees the entry,
    /// so that a place which holds no object is read only once.
    CosObj* SetObject(int objnum, std::unique_ptr<CosObj> object);

    /// Reconciles the table with the trailer's Size. The table never shrinks.
    void SetSize(int n);

    static void WarnDuplicate(int objnum);

private:
    static constexpr int kInitialCapacity = 128;

    /// May exceed the capacity: a trailer's claim alone allocates nothing.
    int size = 0;
    int capacity = kInitialCapacity;
    std::vector<XRefEntry> entries = std::vector<XRefEntry>(kInitialCapacity);
};

}  // namespace ostrel
