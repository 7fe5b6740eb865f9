#pragma once

#include <algorithm>
#include <string_view>

namespace platform {

/// Ignores the case of ASCII letters only, whatever the locale.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    return std::ranges::equal(a, b, {}, upper, upper);
}

/// Takes `prefix` off the front of `text`, if it is there.
constexpr bool RemovePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace platform
