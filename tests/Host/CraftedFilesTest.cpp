// What these files cost in time and memory is shown by the benchmarks.
#include <gtest/gtest.h>

#include "Support/CraftedFiles.h"
#include "Support/DrawingCheck.h"
#include "Support/Files.h"
#include "Support/PdfCheck.h"

namespace support {
namespace {

// Gives the library's code for a PDF, but just 0 or 1 for a drawing check. A crafted drawing is
// paired with the sample rules and crafted rules with the sample drawing, so that the outcome
// depends on the crafted file.
int ErrorOf(CraftedFile::Kind kind, const std::string& path) {
    using enum CraftedFile::Kind;
    if (kind == Pdf) return CheckPdf(path).code;
    const DrawingCheck check(kind == Drawing ? path : SourcePath("examples/samples/plan.p21"),
                             kind == Rules ? path : SourcePath("examples/samples/rules.xml"));
    quenfel::CQuenfel checker;
    return check.RunOn(checker) ? 0 : 1;
}

TEST(CraftedFiles, EndWithAnAnswerOrAnError) {
    const TempFolder folder;
    for (const CraftedFile& crafted : CraftedFiles()) {
        const std::string bytes = crafted.make();
        // The limit is 1 MiB, which keeps the files small whatever work they cause.
        EXPECT_LE(bytes.size(), 1U << 20) << crafted.name;
        EXPECT_EQ(ErrorOf(crafted.kind, folder.Write("crafted", bytes)), crafted.error)
            << crafted.name;
    }
}

}  // namespace
}  // namespace support
