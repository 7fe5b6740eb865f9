/*
 * Holds the steps that the fuzz targets share: an input is written to a file, a library runs on
 * it, and a broken promise ends the process. WriteInput uses one file name for all inputs, so a
 * path stands for its input only until the next call.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Support/DrawingCheck.h"
#include "Support/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline const support::TempFolder& Folder() {
    // Made at the first call and kept until the process ends, so the inputs share one folder.
    static const support::TempFolder folder;
    return folder;
}

/// The libraries take paths, so each input goes through a file.
inline std::string WriteInput(const std::uint8_t* data, std::size_t size) {
    return Folder().Write("input", {reinterpret_cast<const char*>(data), size});
}

inline void Require(bool condition, const char* promise) {
    if (condition) return;
    std::printf("broken: %s\n", promise);
    std::fflush(stdout);
    // The fuzzer treats an abort as a crash and keeps the input. Abort need not flush the output,
    // hence the flush before it.
    std::abort();
}

/// A whole run with log and dumps, whose result no input may be able to forge.
inline void RunDrawingCheck(support::DrawingCheck check) {
    check.log_folder = platform::FromUtf8(Folder().Path());
    quenfel::CQuenfel checker;
    const bool went_through = check.RunOn(checker);

    const std::u16string_view result = checker.GetCheckResult();
    // This finds the first tag. If an input could put one into the text before the real verdict,
    // the comparison of everything from here on would fail.
    const std::size_t verdict = result.find(u"<IsError>");
    Require((verdict != result.npos) == went_through, "only a run that went through has a verdict");
    if (!went_through) return;
    const bool has_findings = result.find(u" LayerName=") != result.npos;
    Require(result.substr(verdict) == (has_findings ? u"<IsError>True</IsError>\n</ErrorInfo>\n"
                                                    : u"<IsError>False</IsError>\n</ErrorInfo>\n"),
            "the verdict comes last and agrees with the findings");
}

}  // namespace fuzz
