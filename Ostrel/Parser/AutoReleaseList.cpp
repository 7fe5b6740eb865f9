/*
 * Keeps raw pointers in one vector, each with a kind that picks free or delete in the destructor.
 * Release strikes the entry before it wraps the pointer, so the list does not free it again.
 */
#include "Parser/AutoReleaseList.h"

#include <algorithm>

#include "Exception.h"

namespace ostrel {

AutoReleaseList::~AutoReleaseList() {
    for (const auto& [kind, pointer] : entries) {
        if (kind == kBuffer) {
            FreeBytes()(static_cast<std::uint8_t*>(pointer));
        } else {
            delete static_cast<CosObj*>(pointer);
        }
    }
}

std::uint8_t* AutoReleaseList::AddBuffer(HeapBuffer buffer) {
    // If push_back throws here, the argument still owns the bytes and frees them.
    Add(kBuffer, buffer.get());
    return buffer.release();
}

CosObj* AutoReleaseList::AddObject(std::unique_ptr<CosObj> object) {
    Add(kObject, object.get());
    return object.release();
}

HeapBuffer AutoReleaseList::Release(std::uint8_t* buffer) {
    return HeapBuffer(Remove(buffer) ? buffer : nullptr);
}

std::unique_ptr<CosObj> AutoReleaseList::Release(CosObj* object) {
    return std::unique_ptr<CosObj>(Remove(object) ? object : nullptr);
}

void AutoReleaseList::Add(int kind, void* pointer) {
    if (kind != kBuffer && kind != kObject) throw_fatal_error(kReleaseKindCheck);
    entries.push_back({kind, pointer});
}

bool AutoReleaseList::Remove(const void* pointer) {
    const auto found = std::ranges::find(entries, pointer, &Entry::pointer);
    if (found == entries.end()) return false;
    // Erasing keeps the rest in order, and so the order of freeing.
    entries.erase(found);
    return true;
}

}  // namespace ostrel
