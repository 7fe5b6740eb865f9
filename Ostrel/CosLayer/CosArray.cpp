/*
 * Moves the parsed elements into a vector in the document's memory, then serves them by index,
 * with references followed by CosDocument::Resolve on request.
 */
#include "CosLayer/CosArray.h"

#include <iterator>

#include "CosLayer/CosDocument.h"
#include "Exception.h"

namespace ostrel {

CosArray::CosArray(int object_id, CosDocument* document,
                   std::vector<std::unique_ptr<CosObj>> parsed)
    : CosObjOfType(object_id, document),
      elements(std::move_iterator(parsed.begin()), std::move_iterator(parsed.end()), &doc->memory) {
}

CosObj* CosArray::Get(int index, bool resolve) const {
    // Checked before the cast, or an index of -1 would become a huge std::size_t.
    if (index < 0 || index >= Size()) throw_fatal_error(kArrayIndexCheck);
    CosObj* element = elements[static_cast<std::size_t>(index)].get();
    return resolve ? doc->Resolve(element) : element;
}

CosObj& CosArray::Require(int index) const {
    CosObj* element = Get(index, /*resolve=*/true);
    // A bad index has already thrown in Get.
    if (element == nullptr) throw_malformed("array element(%d) refers to no object", index);
    return *element;
}

}  // namespace ostrel
