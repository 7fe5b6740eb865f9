/*
 * Fills numbered placeholders with values, either plainly or escaped for XML. Both entry points
 * wrap their target string in a ValueWriter and share one loop, which copies the literal text and
 * lets std::visit pick the writer's overload for each value. Only text values are escaped; the
 * format goes out as it is and may hold markup. Output is appended directly to the target, so no
 * value may view that string, which can reallocate.
 */
#include "Text/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace quenfel {
namespace {

constexpr int kSignificantDigits = 15;

/// What stands for a character in XML; empty if it stands for itself.
constexpr std::u16string_view XmlReplacement(char16_t c) {
    // No character above '>' has a replacement, so the switch is skipped for them.
    if (c > u'>') return u"";
    switch (c) {
        case u'&':
            return u"&amp;";
        case u'<':
            return u"&lt;";
        case u'>':
            return u"&gt;";
        case u'"':
            return u"&quot;";
        case u'\t':
            return u"&#9;";
        case u'\n':
            return u"&#10;";
        case u'\r':
            return u"&#13;";
        default:
            return c < u' ' ? u"\uFFFD" : u"";  // XML has no way to write these
    }
}

struct ValueWriter {
    std::u16string& out;
    bool is_xml;

    void operator()(std::u16string_view text) const {
        // Everything before `written` is already out, so ordinary characters are appended in runs:
        // "a<b" gives "a", "&lt;" and, after the loop, "b". Without XML the loop does not run and
        // the whole text goes out at once.
        std::size_t written = 0;
        for (std::size_t i = 0; is_xml && i < text.size(); ++i) {
            const std::u16string_view replacement = XmlReplacement(text[i]);
            if (replacement.empty()) continue;
            out.append(text, written, i - written).append(replacement);
            written = i + 1;
        }
        out.append(text, written);
    }

    void operator()(bool value) const { out += value ? u"True" : u"False"; }
    void operator()(std::int64_t value) const { WriteNumber(value); }

    void operator()(double value) const {
        if (value == 0) {
            out += u'0';  // also for the negative zero
        } else {
            // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
            WriteNumber(value, std::chars_format::general, kSignificantDigits);
        }
    }

    template <class... Arguments>
    void WriteNumber(Arguments... arguments) const {
        // The longest results, such as "-1.23456789012345e-308" with 22 characters, fit, so the
        // error code of to_chars is not looked at.
        std::array<char, 32> narrow{};
        std::array<char16_t, 32> wide{};
        char* end = std::to_chars(narrow.data(), narrow.data() + narrow.size(), arguments...).ptr;
        std::replace(narrow.data(), end, 'e', 'E');
        std::copy(narrow.data(), end, wide.data());
        out.append(wide.data(), static_cast<std::size_t>(end - narrow.data()));
    }
};

/// Formats are literals of ours, so they are trusted to be well-formed.
void Write(const ValueWriter& writer, std::u16string_view format, FormatValues values) {
    // Each round cuts the format behind one placeholder and searches only the rest, so a value
    // that itself contains "{1}" is not expanded.
    for (std::size_t open = 0; (open = format.find(u'{')) != std::u16string_view::npos;) {
        writer.out.append(format, 0, open);
        std::size_t index = 0;
        std::size_t close = open + 1;
        for (; format[close] != u'}'; ++close) {
            index = index * 10 + static_cast<std::size_t>(format[close] - u'0');
        }
        // The index is not checked against the number of values; formats and value lists must
        // agree.
        std::visit(writer, std::span(values)[index]);
        format.remove_prefix(close + 1);
    }
    writer.out += format;
}

}  // namespace

std::u16string Format(std::u16string_view format, FormatValues values) {
    std::u16string text;
    Write({text, /*is_xml=*/false}, format, values);
    return text;
}

void AppendXml(std::u16string& xml, std::u16string_view format, FormatValues values) {
    Write({xml, /*is_xml=*/true}, format, values);
}

}  // namespace quenfel
