#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace step {

/// Turns the backslash directives of a string into characters of code page 932, with "?" for a
/// character that it lacks. Careless writers are humoured: raw Shift-JIS is passed through, and so
/// is a backslash that begins no directive. Gives nothing if a directive is malformed.
std::optional<std::string> DecodeDirectives(std::string_view written);

}  // namespace step
