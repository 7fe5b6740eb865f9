#include "Fuzzing.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    support::DrawingCheck check(support::SourcePath("fuzz/corpus/drawing/small.p21"),
                                fuzz::WriteInput(data, size));
    if (size % 2 == 1) {
        // The file is then read in the older layout, and again in the newer one.
        check.date = u"201603";
        check.geology_rules = check.rules;
    }
    fuzz::RunDrawingCheck(check);
    return 0;
}
