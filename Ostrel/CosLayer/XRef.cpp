/*
 * Maps object numbers to file positions and loaded objects. Sections fill the entries through
 * SetEntry, and loading later attaches objects with SetObject. The number range that may be asked
 * for (size) is kept apart from the slots that exist (capacity), because SetSize raises the first
 * without allocating.
 */
#include "CosLayer/XRef.h"

#include <algorithm>
#include <utility>

#include "Exception.h"

namespace ostrel {

void XRef::Grow(std::int64_t count) {
    if (count > kMaxObjectNumber + 1) throw_malformed("object number out of range");
    // Starting from 128, a count of 1000 gives 1024. The largest count allowed is 2 to the power
    // of 23, which doubling reaches exactly, so the int cannot overflow.
    int doubled = capacity;
    while (doubled < count) doubled *= 2;
    entries.resize(static_cast<std::size_t>(doubled));
    capacity = doubled;
}

void XRef::SetEntry(int objnum, int offset, int gen, char type, std::uint8_t flags) {
    if (objnum < 0) throw_malformed("object number out of range");
    if (objnum >= capacity) Grow(std::int64_t{objnum} + 1);
    XRefEntry& entry = entries[static_cast<std::size_t>(objnum)];
    if (entry.type != XRefEntry::kUnset) return;
    // A generation is cut to 16 bits. An index must not be, or it would name another object.
    constexpr unsigned kAllBits = XRefEntry::kIllegalIndex;
    const bool is_index = (flags & XRefEntry::kInObjectStream) != 0;
    const auto whole = static_cast<unsigned>(gen);
    // A generation of 65537 becomes 1, while an index of 65537 is kept. A negative index turns
    // into a huge unsigned number and ends up as kIllegalIndex.
    const unsigned kept = is_index ? std::min(whole, kAllBits) : whole & 0xFFFF;
    entry = {offset, kept & kAllBits, static_cast<std::uint8_t>(type), is_index, nullptr};
    size = std::max(size, objnum + 1);
}

const XRefEntry& XRef::GetEntry(int objnum) const {
    static const XRefEntry kNeverSet;
    if (objnum < 0 || objnum >= size) throw_fatal_error(kObjectNumberCheck);
    return objnum < capacity ? entries[static_cast<std::size_t>(objnum)] : kNeverSet;
}

CosObj* XRef::SetObject(int objnum, std::unique_ptr<CosObj> object) {
    if (GetEntry(objnum).object) WarnDuplicate(objnum);
    // Bounds are checked again because GetEntry also accepts numbers between the capacity and the
    // size, which have no slot.
    XRefEntry& entry = entries.at(static_cast<std::size_t>(objnum));
    if (!object) entry.type = XRefEntry::kFree;
    entry.object = std::move(object);
    return entry.object.get();
}

void XRef::SetSize(int n) {
    if (n > kMaxObjectNumber + 1) throw_malformed("trailer Size value(%d) is too large", n);
    if (n != size) {
        print_warning("trailer Size value(%d) is different from entry max size(%d)", n, size);
    }
    size = std::max(size, n);
}

void XRef::WarnDuplicate(int objnum) {
    print_warning("duplicate XRef::SetObject(%d)", objnum);
}

}  // namespace ostrel
