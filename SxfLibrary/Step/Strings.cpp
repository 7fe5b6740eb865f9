/*
 * Decodes a written string in one pass from left to right. Decoder keeps the unread part in m_Rest
 * and eats it from the front: plain characters are copied as they stand, while a backslash goes to
 * TakeDirective, which gathers UTF-16 units in m_Characters for Run to convert. A malformed
 * directive abandons the whole string.
 */
#include "Step/Strings.h"

#include <charconv>
#include <cstdint>

#include "Platform/Ascii.h"
#include "Platform/Cp932.h"

namespace step {
namespace {

class Decoder {
public:
    explicit Decoder(std::string_view written) : m_Rest(written) {}

    std::optional<std::string> Run() {
        std::string decoded;
        while (!m_Rest.empty()) {
            if (m_Rest.front() != '\\') {
                // A whole character at a time, because a trail byte can look like a backslash.
                const std::size_t size = platform::Cp932CharacterSize(m_Rest);
                decoded += m_Rest.substr(0, size);
                m_Rest.remove_prefix(size);
                continue;
            }
            m_Characters.clear();
            if (!TakeDirective()) return std::nullopt;
            decoded += platform::ToCp932(m_Characters);
        }
        return decoded;
    }

private:
    bool TakeDirective() {
        if (Accept("\\X2\\")) return TakeRun(4);
        if (Accept("\\X4\\")) return TakeRun(8);
        if (Accept("\\X\\")) return TakeHexadecimal(2);
        if (Accept("\\PA\\")) return true;  // selects Latin-1, which is the default
        if (m_Rest.size() > 3 && Accept("\\S\\")) {
            Add(static_cast<std::uint8_t>(m_Rest.front()) + 0x80U);
            m_Rest.remove_prefix(1);
            return true;
        }
        if (!Accept("\\\\")) m_Rest.remove_prefix(1);
        Add('\\');
        return true;
    }

    bool TakeRun(std::size_t digits) {
        // A run without its end fails too: once too few digits are left, TakeHexadecimal returns
        // false.
        while (!Accept("\\X0\\")) {
            if (!TakeHexadecimal(digits)) return false;
        }
        return true;
    }

    bool TakeHexadecimal(std::size_t digits) {
        if (m_Rest.size() < digits) return false;
        const char* end = m_Rest.data() + digits;
        std::uint32_t code = 0;
        // from_chars stops at the first character that is no hexadecimal digit, so stopping short
        // of the end means a bad digit. Eight digits just fit 32 bits.
        if (std::from_chars(m_Rest.data(), end, code, 16).ptr != end) return false;
        m_Rest.remove_prefix(digits);
        Add(code);
        return true;
    }

    bool Accept(std::string_view prefix) { return platform::RemovePrefix(m_Rest, prefix); }

    void Add(std::uint32_t code) {
        // A NUL would end the delivered text, and hide the rest of it from the check.
        m_Characters += code == 0 || code > 0xFFFF ? u'?' : static_cast<char16_t>(code);
    }

    std::string_view m_Rest;
    std::u16string m_Characters;
};

}  // namespace

std::optional<std::string> DecodeDirectives(std::string_view written) {
    return Decoder(written).Run();
}

}  // namespace step
