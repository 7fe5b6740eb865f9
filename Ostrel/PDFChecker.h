#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "CosLayer/CosDict.h"
#include "CosLayer/CosDocument.h"

namespace ostrel {

class PDFChecker;

struct PDFCheckPage {
    /// Any value counts, and the image is never loaded.
    bool HasThumbnail() const { return page->Get("Thumb", /*resolve=*/false) != nullptr; }

    const PDFChecker* checker;
    const CosDict* page;
};

/// The open document, if any, and the two questions about it.
class PDFChecker {
public:
    /// Does nothing while a document is open. After a failure none is.
    void Start(const char* path);
    void End();

    bool HasBookmarks();
    /// False for a document without pages.
    bool HasAllThumbnails();

    /// Null if there is no such page.
    PDFCheckPage* GetPage(int i);

private:
    std::unique_ptr<CosDocument> doc;
    int page_count = 0;
    /// Each is made when it is first asked for.
    std::vector<std::unique_ptr<PDFCheckPage>> pages;
    /// Kept, because finding it out draws on the document's budget.
    std::optional<bool> has_bookmarks;
};

}  // namespace ostrel
