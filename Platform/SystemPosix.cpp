/*
 * Converts single characters between code page 932 and UTF-16 through iconv, and opens files by
 * UTF-8 paths. Each direction keeps its own descriptor, opened at the first call and then reused
 * by later ones.
 */
#include <iconv.h>

#include <array>
#include <stdexcept>

#include "Platform/System.h"
#include "Platform/Utf8.h"

namespace platform::system {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_Handle(iconv_open(to, from)) {
        // iconv_open reports failure as -1 cast to its handle type. Throwing from the constructor
        // means the destructor does not run, so iconv_close never gets that value.
        if (reinterpret_cast<std::intptr_t>(m_Handle) == -1) {
            throw std::runtime_error("the system cannot convert code page 932");
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(m_Handle); }

    /// Turns two bytes into two bytes, the high one first. Any other outcome gives 0.
    std::uint16_t Convert(std::uint16_t value) {
        std::array input{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
        std::array<std::uint8_t, 2> output{};
        auto* in = reinterpret_cast<char*>(input.data());
        auto* out = reinterpret_cast<char*>(output.data());
        std::size_t in_left = input.size();
        std::size_t out_left = output.size();
        iconv(m_Handle, &in, &in_left, &out, &out_left);
        // Both buffers must be used up exactly. Encoding U+0041 yields the single byte 0x41 and
        // leaves one output byte free, so the result is 0.
        if (in_left != 0 || out_left != 0) return 0;
        return static_cast<std::uint16_t>(output[0] << 8 | output[1]);
    }

private:
    iconv_t m_Handle;
};

}  // namespace

char16_t DecodeDoubleByte(std::uint16_t code) {
    static Converter decoder("UTF-16BE", "CP932");
    return decoder.Convert(code);
}

std::uint16_t EncodeDoubleByte(char16_t character) {
    static Converter encoder("CP932", "UTF-16BE");
    return encoder.Convert(character);
}

std::filesystem::path NativePath(std::u16string_view path) {
    return ToUtf8(path);
}

std::FILE* OpenFile(const std::filesystem::path& path, bool for_writing) {
    return std::fopen(path.c_str(), for_writing ? "wbe" : "rbe");  // "e": close on exec
}

}  // namespace platform::system
