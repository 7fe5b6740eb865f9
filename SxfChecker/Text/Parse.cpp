/*
 * Reads integers and cuts names out of paths. Except for the integer, results are views into the
 * caller's text and last only as long as it does. One trimming helper serves two sets of blanks:
 * around integers only ASCII ones are accepted, while Trim takes the Unicode ones too. BaseName
 * checks the whole path, folders included, before it cuts.
 */
#include "Text/Parse.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "Platform/Utf8.h"

namespace quenfel {
namespace {

constexpr std::u16string_view kAsciiBlanks = u" \t\n\v\f\r";
constexpr std::u16string_view kUnicodeBlanks =
    u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009"
    u"\u200A\u2028\u2029\u202F\u205F\u3000";

std::u16string_view TrimAny(std::u16string_view text, std::u16string_view blanks) {
    // For a text of blanks only, the search gives npos, which min turns into the full length;
    // below, npos + 1 wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

}  // namespace

std::int32_t ParseInteger(std::u16string_view text, std::string_view what) {
    std::string digits = platform::ToUtf8(TrimAny(text, kAsciiBlanks));
    // from_chars accepts no plus sign. "+-5" keeps its plus and so fails, instead of being read as
    // -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);

    const char* end = digits.data() + digits.size();
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // An empty text or 2147483648 sets the error; "12a" stops before the end.
    if (error != std::errc() || stop != end) {
        throw std::invalid_argument(std::string(what) + " \"" + platform::ToUtf8(text) +
                                    "\" is not a decimal 32-bit integer");
    }
    return value;
}

std::u16string_view Trim(std::u16string_view text) {
    return TrimAny(text, kUnicodeBlanks);
}

std::u16string_view FileName(std::u16string_view path) {
    // Without a separator, npos + 1 is 0 and the whole path is the name.
    return path.substr(path.find_last_of(u"\\/:") + 1);
}

std::u16string_view BaseName(std::u16string_view path) {
    const auto is_forbidden = [](char16_t c) {
        return c < u' ' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
    };
    if (std::ranges::any_of(path, is_forbidden)) {
        throw std::invalid_argument("the path holds a control character or one of \" < > |");
    }
    const std::u16string_view name = FileName(path);
    // Only the last extension goes: "a.b.txt" gives "a.b". Without a dot, npos keeps the whole
    // name.
    return name.substr(0, name.rfind(u'.'));
}

}  // namespace quenfel
