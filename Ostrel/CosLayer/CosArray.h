#pragma once

#include <memory>
#include <memory_resource>
#include <vector>

#include "CosLayer/CosObj.h"

namespace ostrel {

class CosArray final : public CosObjOfType<CosType::Array> {
public:
    CosArray(int object_id, CosDocument* document, std::vector<std::unique_ptr<CosObj>> parsed);

    int Size() const { return static_cast<int>(elements.size()); }

    /// With `resolve` a reference is followed, and may lead to null. A bad index is a fatal error.
    CosObj* Get(int index, bool resolve) const;

    /// The resolved element. Throws if there is none.
    CosObj& Require(int index) const;

private:
    std::pmr::vector<std::unique_ptr<CosObj>> elements;
};

}  // namespace ostrel
