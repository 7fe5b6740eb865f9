/*
 * Checks each input as a drawing against the sample rules.
 */
#include "Fuzzing.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunDrawingCheck(
        {fuzz::WriteInput(data, size), support::SourcePath("examples/samples/rules.xml")});
    return 0;
}
