#pragma once

#include <string>
#include <string_view>

#include "Quenfel/Export.h"

namespace quenfel {

enum class Encoding {
    ShiftJis,  ///< Windows code page 932
    Utf8,
};

/// Encodes a text. What the encoding lacks becomes "?" in Shift-JIS and U+FFFD in UTF-8.
QUENFEL_API std::string ToStdString(std::u16string_view target_str, Encoding target_encoding);

/// Decodes all the bytes, zero bytes too. Bytes that form no character become U+FFFD.
QUENFEL_API std::u16string ToSystemString(std::string_view target_str, Encoding target_encoding);

}  // namespace quenfel
