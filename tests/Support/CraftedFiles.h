#pragma once

#include <span>
#include <string>

namespace support {

/// A file of at most 1 MB that is made to cost as much time, memory or stack as it can.
struct CraftedFile {
    enum class Kind { Pdf, Drawing, Rules };

    const char* name;
    Kind kind;
    /// 0 if the check goes through. Else the code of StartPDFCheck, or 1 for a failed run.
    int error;
    std::string (*make)();
};

std::span<const CraftedFile> CraftedFiles();

}  // namespace support
