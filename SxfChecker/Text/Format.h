// Texts with numbered placeholders: "{0} of {1}". Integers are decimal, doubles have up to 15
// significant digits (0.3, 1E-06), booleans are True or False. No locale has a say.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace quenfel {

using FormatValue = std::variant<std::u16string_view, std::int64_t, double, bool>;
using FormatValues = std::initializer_list<FormatValue>;

std::u16string Format(std::u16string_view format, FormatValues values);

/// Appends to `xml`, with the values escaped so that they can stand in an attribute.
void AppendXml(std::u16string& xml, std::u16string_view format, FormatValues values);

}  // namespace quenfel
