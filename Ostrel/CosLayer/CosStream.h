#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "CosLayer/CosDict.h"
#include "CosLayer/CosObj.h"
#include "HeapBuffer.h"

namespace ostrel {

/// An object stream, decoded.
struct ObjStmCache {
    struct Pair {
        int objnum;
        int position;  ///< counted from `first`
    };

    int count;
    int first;
    std::vector<Pair> pairs;
    HeapBuffer data;
    int data_len;
};

/// A dictionary and the place of some data, which is read only when it is asked for.
class CosStream final : public CosObjOfType<CosType::Stream> {
public:
    CosStream(int object_id, CosDocument* document, std::unique_ptr<CosDict> dictionary, int offset)
        : CosObjOfType(object_id, document), dict(std::move(dictionary)), data_offset(offset) {}

    /// This may load an object, and so move the reader.
    int GetLength();

    /// GetLength() bytes, as they are in the file.
    HeapBuffer read_data();

    /// The data after its filters. `size_hint` is the expected inflated size, or 0. The data
    /// counts as held by the document until the caller tells its budget otherwise.
    HeapBuffer Decode(int size_hint, int& out_len);

    std::unique_ptr<CosDict> dict;
    int data_offset;
    /// Null unless this is an object stream that has been used.
    std::unique_ptr<ObjStmCache> objstm_cache;

private:
    static constexpr int kNotRead = -1;

    int length = kNotRead;
};

}  // namespace ostrel
