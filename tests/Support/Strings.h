#pragma once

#include <cstddef>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace support {

/// Joins texts and numbers. Doubles get six decimals, as in a drawing.
template <class... Pieces>
std::string Cat(const Pieces&... pieces) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    ((out << std::fixed) << ... << pieces);
    return out.str();
}

inline std::string Repeat(std::string_view text, std::size_t count) {
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i) repeated += text;
    return repeated;
}

/// Replaces every `from`. Throws if there is none, so that a test cannot miss its mark.
inline std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (text.find(from) == text.npos) throw std::logic_error(Cat("there is no ", from));
    std::string replaced;
    for (std::size_t at = 0; (at = text.find(from)) != text.npos;) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

}  // namespace support
