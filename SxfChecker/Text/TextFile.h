#pragma once

#include <exception>
#include <string_view>

#include "Platform/File.h"
#include "Platform/Utf8.h"
#include "Text/Format.h"

namespace quenfel {

/// Lines in UTF-8, without a byte-order mark, each ended by CR LF. Failures throw.
class TextFile {
public:
    explicit TextFile(std::u16string_view path) : m_File(platform::File::Create(path)) {}

    void WriteLine(std::u16string_view format = u"", FormatValues values = {}) {
        m_File.Write(platform::ToUtf8(Format(format, values)) + "\r\n");
    }

    void Flush() { m_File.Flush(); }

private:
    platform::File m_File;
};

/// For output that is an aid, and no reason to fail a run: an error just ends it where it is.
template <class Write>
void IgnoreFailure(Write write) {
    try {
        write();
    } catch (const std::exception&) {
        return;
    }
}

}  // namespace quenfel
