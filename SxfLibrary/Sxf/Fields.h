// Filling the fixed fields of records from values of any size.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "Platform/Cp932.h"
#include "common_lib_AP202.h"

namespace sxf {

inline constexpr std::size_t kMaxTextSize = sizeof(SxfText) - 1;

/// `field` is an SxfText.
inline void SetText(char* field, std::string_view text) {
    field[platform::CutCp932(text, kMaxTextSize).copy(field, kMaxTextSize)] = '\0';
}

inline std::int32_t RoundToInt(double number) {
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(
        std::clamp<double>(std::round(number), Limits::min(), Limits::max()));
}

}  // namespace sxf
