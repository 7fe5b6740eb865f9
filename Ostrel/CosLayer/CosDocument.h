#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "Budget.h"
#include "CosLayer/CosDict.h"
#include "CosLayer/XRef.h"

namespace ostrel {

class PDFParser;

/// A parsed PDF file. Objects are loaded when a reference to them is first followed, and then stay
/// where they are until the document is destroyed.
class CosDocument {
public:
    /// Reads the cross-reference sections and the page tree, or throws. With `keep_parser` the file
    /// stays open; without, each later load opens it again.
    CosDocument(std::string file_path, bool keep_parser);
    CosDocument(const CosDocument&) = delete;
    CosDocument& operator=(const CosDocument&) = delete;
    ~CosDocument();

    /// Follows references to their end. Null if they lead to no object, or round in a circle.
    CosObj* Resolve(CosObj* object);

    /// The object of a number, or null. It may be a reference.
    CosObj* GetObject(int objnum) { return Load(objnum, -1); }

    /// A bad index is a fatal error.
    CosDict* GetPage(int index) const;

    /// Takes the catalog and the size of the table from the newest trailer.
    void SetTrailer(const CosDict& newest);

    std::string path;
    int file_size = 0;
    /// Where "%PDF-" is. Every other offset counts from there.
    int header_offset = 0;
    double version = 0;
    Budget budget;

    /// Holds every object. It comes before their owners, so that it outlives them.
    std::pmr::monotonic_buffer_resource memory;
    XRef xref;
    /// The newest trailer, if that belongs to a classic table.
    std::unique_ptr<CosDict> trailer;
    /// The cross-reference streams that the table has no entry for.
    std::vector<std::unique_ptr<CosObj>> unlisted_streams;

    CosDict* root = nullptr;
    CosDict* info = nullptr;
    std::vector<CosDict*> pages;

    /// The object streams whose opening is under way, outermost first.
    std::vector<int> opening_streams;
    std::unique_ptr<PDFParser> parser;

private:
    CosObj* Load(int objnum, int gen);
};

}  // namespace ostrel
