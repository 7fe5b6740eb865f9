#include "Check/ResultBlock.h"

#include <algorithm>
#include <stdexcept>

namespace quenfel {
namespace {

/// 256 MiB, or some 400,000 findings. Each finding repeats long names and the layer's rules, so a
/// small crafted drawing could otherwise fill the host's address space.
constexpr std::size_t kMaxResultLength = 128 << 20;

/// More than the longest finding, and than the closing lines.
constexpr std::size_t kSlack = 16 << 10;

}  // namespace

ResultBlock::ResultBlock(std::u16string& result, std::u16string_view target_file)
    : m_Result(result) {
    AddLine(u"<ErrorInfo>");
    AddLine(u"<TargetFile>{0}</TargetFile>", {target_file});
}

void ResultBlock::Reserve(std::uint64_t length) {
    const std::uint64_t total = std::min<std::uint64_t>(m_Result.size() + length, kMaxResultLength);
    m_Result.reserve(static_cast<std::size_t>(total) + kSlack);
}

void ResultBlock::AddFinding(std::u16string_view format, FormatValues values) {
    if (m_Result.size() > kMaxResultLength) {
        throw std::length_error("there are more findings than the result text can hold");
    }
    m_HasFindings = true;
    AddLine(format, values);
}

void ResultBlock::Close() {
    // In one piece, so that a verdict is never followed by a failure.
    m_Result += Format(u"<IsError>{0}</IsError>\n</ErrorInfo>\n", {m_HasFindings});
}

void ResultBlock::AddLine(std::u16string_view format, FormatValues values) {
    AppendXml(m_Result, format, values);
    m_Result += u'\n';
}

}  // namespace quenfel
