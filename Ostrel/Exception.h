#pragma once

#include <array>
#include <cstdint>

#include "Ostrel/Ostrel.h"

namespace ostrel {

enum class PDFCheckError : std::int32_t {
    Ok = OSTREL_OK,
    OpenFailed = OSTREL_OPEN_FAILED,
    Malformed = OSTREL_MALFORMED,
    ReadFailed = OSTREL_READ_FAILED,
    OutOfMemory = OSTREL_OUT_OF_MEMORY,
    Unsupported = OSTREL_UNSUPPORTED,
};

/// Every failure that the library detects. Making one allocates nothing.
struct Exception {
    /// Formats the message as printf does, cut to fit, and writes it to standard error. It is
    /// written again where it is caught; hosts may rely on seeing it twice.
    Exception(PDFCheckError error, const char* format, ...);

    PDFCheckError code;
    std::array<char, 1024> message{};
};

/// A consistency check. Its line number is a fixed label by which the message is recognised, not a
/// position in the source.
struct InternalCheck {
    const char* unit;
    int line;
};

inline constexpr InternalCheck kPageIndexCheck{"CosLayer", 115};
inline constexpr InternalCheck kObjectNumberCheck{"CosLayer", 216};
inline constexpr InternalCheck kArrayIndexCheck{"CosLayer", 249};
inline constexpr InternalCheck kWindowOffsetCheck{"Parser", 833};
inline constexpr InternalCheck kWindowLengthCheck{"Parser", 835};
inline constexpr InternalCheck kReleaseKindCheck{"Parser", 966};

[[noreturn]] void throw_fatal_error(InternalCheck check);

template <class... Values>
[[noreturn]] void throw_malformed(const char* format, Values... values) {
    throw Exception(PDFCheckError::Malformed, format, values...);
}

/// Writes a line to standard error.
void print_line(const char* text);

/// The same, formatted as printf does, behind "warning : ".
void print_warning(const char* format, ...);

}  // namespace ostrel
