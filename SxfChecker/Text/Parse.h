#pragma once

#include <cstdint>
#include <string_view>

namespace quenfel {

/// A decimal integer, perhaps with a sign and blanks around it. Anything else throws an error that
/// calls the text `what`.
std::int32_t ParseInteger(std::u16string_view text, std::string_view what);

/// The text without white space at its ends, be it ASCII or, like U+3000, not.
std::u16string_view Trim(std::u16string_view text);

/// What follows the last backslash, slash or colon, on every system.
std::u16string_view FileName(std::u16string_view path);

/// The file name without its extension. Throws if the path has characters that Windows forbids.
std::u16string_view BaseName(std::u16string_view path);

}  // namespace quenfel
