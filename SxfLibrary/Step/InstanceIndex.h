#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "Step/Node.h"

namespace step {

/// Finds instances by id. Any ids in any order work. The usual ones, evenly spaced and mostly
/// ascending, take two bytes each.
class InstanceIndex {
public:
    void Add(InstanceId id, Node node);

    /// To be called between the last Add and the first Find. Throws if an id was added twice.
    void Finish();

    std::optional<Node> Find(InstanceId id) const;

private:
    /// Instances that follow each other in memory, and whose ids ascend in equal steps.
    struct Run {
        InstanceId LastId() const { return first_id + InstanceId{count - 1} * step; }

        InstanceId first_id;
        Node first_node;
        std::uint32_t step = 1;
        std::uint32_t count = 1;
    };

    bool ExtendLastRun(InstanceId id, Node node);
    void SortRuns();
    void SplitOverlappingRuns();
    void FillBuckets();
    InstanceId BucketOf(InstanceId id) const { return id >> m_BucketShift; }

    std::deque<Run> m_Runs;
    Node m_LastNode;

    /// The ids are cut into equal buckets, about as many as there are runs. This tells for each
    /// bucket, and for one more, how many runs begin before it.
    std::vector<std::size_t> m_RunsBefore;
    unsigned m_BucketShift = 0;
};

}  // namespace step
