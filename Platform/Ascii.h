#pragma once

#include <algorithm>
#include <string_view>

namespace platform {

/// Ignores the case of ASCII letters only, whatever the locale.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    return std::ranges::equal(a, b, {}, upper, upper);
}

}  // namespace platform
