/*
 * Runs the PDF check on one path and gathers its three answers in a value that tests can compare
 * and print.
 */
#pragma once

#include <ostream>
#include <string>

#include "Ostrel/Ostrel.h"

namespace support {

struct PdfAnswers {
    int code = OSTREL_OK;
    int bookmarks = 0, thumbnails = 0;

    bool operator==(const PdfAnswers&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PdfAnswers& answers) {
    return out << "code " << answers.code << ", bookmarks " << answers.bookmarks << ", thumbnails "
               << answers.thumbnails;
}

/// Calls all four functions, even after a failure.
inline PdfAnswers CheckPdf(const std::string& path) {
    // Braces evaluate their initializers from left to right, so StartPDFCheck runs before the two
    // queries.
    const PdfAnswers answers{StartPDFCheck(path.c_str()), CheckDocBookmark(), CheckPageThumbnail()};
    EndPDFCheck();
    return answers;
}

}  // namespace support
