#pragma once

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "Parser/CharClass.h"

namespace ostrel {

/// The number that `text` begins with, after any blanks and a sign; 0 if there is none. `Number` is
/// double, whose point is "." under every locale, or an integer type wide enough for the text.
template <class Number>
Number leading_decimal(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool is_negative = text.starts_with('-');
    if (is_negative || text.starts_with('+')) text.remove_prefix(1);

    const auto end = std::ranges::find_if(text, [](char c) { return !is_digit(c) && c != '.'; });
    Number value = 0;
    std::from_chars(text.data(), text.data() + (end - text.begin()), value);
    return is_negative ? -value : value;
}

/// Truncated toward zero, or the nearest that 32 bits can hold.
inline int saturate(double number) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

}  // namespace ostrel
