#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace step {

/// Holds very many short byte strings, without overhead for each and without ever moving one.
class Arena {
public:
    /// Returns a copy that lives as long as the arena.
    std::string_view Keep(std::string_view bytes) {
        if (m_Blocks.empty() ||
            m_Blocks.back().capacity() - m_Blocks.back().size() < bytes.size()) {
            m_Blocks.emplace_back().reserve(std::max(kBlockSize, bytes.size()));
        }
        std::vector<char>& block = m_Blocks.back();
        const std::size_t start = block.size();
        block.insert(block.end(), bytes.begin(), bytes.end());
        return {block.data() + start, bytes.size()};
    }

private:
    /// Small enough to come from the ordinary heap, where the host can use the memory afterwards.
    static constexpr std::size_t kBlockSize = 32 << 10;

    std::vector<std::vector<char>> m_Blocks;
};

}  // namespace step
