/*
 * Opens each input as a PDF and requires a known code and answers that stay the same when asked
 * twice.
 */
#include "Fuzzing.h"
#include "Ostrel/Ostrel.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int code = StartPDFCheck(fuzz::WriteInput(data, size).c_str());
    // Both questions are asked even after a failed start, when they must answer 0.
    const int bookmarks = CheckDocBookmark();
    const int thumbnails = CheckPageThumbnail();
    fuzz::Require(code >= OSTREL_OK && code <= OSTREL_UNSUPPORTED, "the code is a known one");
    fuzz::Require(code == OSTREL_OK || bookmarks + thumbnails == 0,
                  "a failure leaves nothing open");
    fuzz::Require(CheckDocBookmark() == bookmarks && CheckPageThumbnail() == thumbnails,
                  "asking again gives the same answers");
    EndPDFCheck();
    return 0;
}
