#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <vector>

#include "CosLayer/CosObj.h"
#include "Exception.h"

namespace ostrel {

class CosDict final : public CosObjOfType<CosType::Dict> {
public:
    /// A key is no object, or keys would be half of a page tree. It is a text in the document's
    /// memory, ended by a NUL, which no name contains.
    struct Entry {
        const char* key;
        std::unique_ptr<CosObj> value;
    };

    /// Sets the entries, which are in the order of the file.
    CosDict(int object_id, CosDocument* document, std::vector<Entry> parsed);

    /// Replaces an earlier entry of the same name.
    void Set(const char* key, std::unique_ptr<CosObj> value);

    /// Null if the key is missing. With `resolve` a reference is followed, and may lead to null.
    CosObj* Get(const char* key, bool resolve) const;

    /// The resolved value or null. A value of another type is the cast error.
    template <class T>
    T* Find(const char* key) const {
        CosObj* value = Get(key, /*resolve=*/true);
        return value != nullptr ? &value->As<T>() : nullptr;
    }

    std::optional<int> FindInt(const char* key) const;

    /// As Find, but a missing value is an error with the given message.
    template <class T>
    T& Require(const char* key, const char* missing_message) const {
        T* value = Find<T>(key);
        if (value == nullptr) throw_malformed("%s", missing_message);
        return *value;
    }

private:
    /// Sorted by key.
    std::pmr::vector<Entry> entries;
};

}  // namespace ostrel
