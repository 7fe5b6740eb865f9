#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Text/Format.h"

namespace quenfel {

/// Appends one ErrorInfo element to the result text. Unless Close is called the element stays
/// open and has no verdict, so a check that failed half-way is never taken for a pass.
class ResultBlock {
public:
    ResultBlock(std::u16string& result, std::u16string_view target_file);

    /// Makes room for findings of about this many characters, so that a long result is not copied
    /// as it grows.
    void Reserve(std::uint64_t length);

    void AddFinding(std::u16string_view format, FormatValues values);
    void Close();

private:
    void AddLine(std::u16string_view format, FormatValues values = {});

    std::u16string& m_Result;
    bool m_HasFindings = false;
};

}  // namespace quenfel
