/*
 * Answers two questions about one open document and keeps the pages and the bookmark answer it has
 * worked out. Until Start succeeds, doc is null and page_count is 0, so both answers are false.
 */
#include "PDFChecker.h"

#include <utility>

namespace ostrel {
namespace {

bool lists_bookmarks(const CosDict& root) {
    const CosDict* outlines = root.Find<CosDict>("Outlines");
    if (outlines == nullptr) return false;
    const CosNumber* count = outlines->Find<CosNumber>("Count");
    // A Count of 0 or less settles nothing, and First then decides.
    if (count != nullptr && count->value > 0) return true;
    return outlines->Get("First", /*resolve=*/true) != nullptr;
}

}  // namespace

void PDFChecker::Start(const char* path) {
    if (doc) return;
    auto opened = std::make_unique<CosDocument>(path, /*keep_parser=*/true);
    pages.resize(opened->pages.size());
    page_count = static_cast<int>(pages.size());
    // Taken over last: if opening the document or the resize throws, doc stays null and Start can
    // be called again.
    doc = std::move(opened);
}

void PDFChecker::End() {
    *this = PDFChecker();
}

bool PDFChecker::HasBookmarks() {
    if (doc && !has_bookmarks.has_value()) has_bookmarks = lists_bookmarks(*doc->root);
    return has_bookmarks.value_or(false);
}

bool PDFChecker::HasAllThumbnails() {
    for (int i = 0; i < page_count; ++i) {
        if (!GetPage(i)->HasThumbnail()) return false;
    }
    return page_count > 0;
}

PDFCheckPage* PDFChecker::GetPage(int i) {
    if (i < 0 || i >= page_count) return nullptr;
    std::unique_ptr<PDFCheckPage>& slot = pages[static_cast<std::size_t>(i)];
    if (!slot) slot = std::make_unique<PDFCheckPage>(PDFCheckPage{this, doc->GetPage(i)});
    return slot.get();
}

}  // namespace ostrel
