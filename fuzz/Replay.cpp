// Stands in for libFuzzer: gives the target each file of a folder once.
#include <filesystem>

#include "Fuzzing.h"

int main(int argc, char** argv) {
    fuzz::Require(argc == 2, "the one argument is a folder of inputs");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        const std::string input = support::ReadFile(entry.path().string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++count;
    }
    std::printf("%d inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
