#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CosLayer/CosObj.h"
#include "HeapBuffer.h"

namespace ostrel {

/// Owns the temporary buffers and objects of one operation. Whatever has not been taken back with
/// Release when the list is destroyed is freed, first added first.
class AutoReleaseList {
public:
    static constexpr int kBuffer = 0;
    static constexpr int kObject = 1;

    AutoReleaseList() = default;
    AutoReleaseList(const AutoReleaseList&) = delete;
    AutoReleaseList& operator=(const AutoReleaseList&) = delete;
    ~AutoReleaseList();

    /// These return the pointer, to be used while the list owns it.
    std::uint8_t* AddBuffer(HeapBuffer buffer);
    CosObj* AddObject(std::unique_ptr<CosObj> object);

    /// These give null for a pointer that is not on the list.
    HeapBuffer Release(std::uint8_t* buffer);
    std::unique_ptr<CosObj> Release(CosObj* object);

    /// Takes over `pointer`, unless it throws. An unknown kind is a fatal error.
    void Add(int kind, void* pointer);

private:
    struct Entry {
        int kind;
        void* pointer;
    };

    bool Remove(const void* pointer);

    std::vector<Entry> entries;
};

}  // namespace ostrel
