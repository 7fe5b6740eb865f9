#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "Platform/File.h"
#include "Step/Arena.h"
#include "Step/Instance.h"
#include "Step/InstanceIndex.h"
#include "Step/Schema.h"

namespace step {

/// The contents of an ISO 10303-21 file, as far as a schema asks for them.
class ExchangeFile {
public:
    /// Reads the whole file. Throws std::runtime_error, with the line or instance, unless all of
    /// it is well-formed.
    ExchangeFile(platform::File file, const Schema& schema);
    ExchangeFile(const ExchangeFile&) = delete;
    ExchangeFile& operator=(const ExchangeFile&) = delete;

    const Schema& GetSchema() const { return m_Schema; }
    std::uint64_t Size() const { return m_Size; }

    std::optional<Record> Header(EntityId entity) const;
    std::optional<Instance> Find(InstanceId id) const;

    /// The instances of a listed entity and of its subtypes, in file order.
    const std::deque<Instance>& All(EntityId entity) const {
        return m_Lists[Schema::Index(entity)];
    }

private:
    void AddToLists(InstanceId id, Node node);

    const Schema& m_Schema;
    std::uint64_t m_Size = 0;
    Arena m_Nodes;
    std::vector<Instance> m_Header;
    InstanceIndex m_Index;
    std::vector<std::deque<Instance>> m_Lists;
};

}  // namespace step
