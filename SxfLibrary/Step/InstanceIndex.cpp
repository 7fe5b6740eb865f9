/*
 * Looks up nodes by id without an entry for each instance. Add joins an instance to the last run
 * if it lies right behind the last node and keeps the run's id step; otherwise it starts a new
 * run. Finish then sorts the runs, breaks up those whose ids overlap, rejects duplicates and
 * builds the bucket table. Find relies on all of that: a bucket narrows the binary search to one
 * run, which is then walked node by node.
 */
#include "Step/InstanceIndex.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace step {
namespace {

/// A run is walked to find an instance in it.
constexpr std::uint32_t kMaxRunLength = 16;

/// A wider gap is likely to be filled by later ids, and the run would have to be split again.
constexpr InstanceId kMaxStep = 1000;

}  // namespace

void InstanceIndex::Add(InstanceId id, Node node) {
    if (m_Runs.empty() || !ExtendLastRun(id, node)) m_Runs.push_back({id, node});
    m_LastNode = node;
}

void InstanceIndex::Finish() {
    if (m_Runs.empty()) return;
    SortRuns();
    SplitOverlappingRuns();
    // Splitting leaves the runs out of order: 1, 3, 5 and 2, 4 become 1, 3, 5, 2, 4. The search
    // for duplicates compares neighbours, so it needs them sorted again.
    SortRuns();
    if (const auto twice = std::ranges::adjacent_find(m_Runs, {}, &Run::first_id);
        twice != m_Runs.end()) {
        throw std::runtime_error("#" + std::to_string(twice->first_id) + ": the id is used twice");
    }
    FillBuckets();
}

std::optional<Node> InstanceIndex::Find(InstanceId id) const {
    if (m_Runs.empty() || id < m_Runs.front().first_id || id > m_Runs.back().LastId()) {
        return std::nullopt;
    }
    // A binary search for the first run that begins beyond the id.
    const auto bucket = static_cast<std::size_t>(BucketOf(id));
    std::size_t beyond = m_RunsBefore[bucket + 1];
    for (std::size_t low = m_RunsBefore[bucket]; low < beyond;) {
        const std::size_t middle = low + (beyond - low) / 2;
        if (m_Runs[middle].first_id <= id) {
            low = middle + 1;
        } else {
            beyond = middle;
        }
    }
    // If no run of this bucket begins at or before the id, this is the last run of an earlier
    // bucket. There is one, because the id is not below the first run's.
    const Run& run = m_Runs[beyond - 1];
    if (id > run.LastId()) return std::nullopt;
    Node node = run.first_node;
    InstanceId node_id = run.first_id;
    // The steps may pass over the id: in a run of 10, 20, 30, a search for 25 stops at 30 and
    // finds nothing.
    for (; node_id < id; node_id += run.step) node = node.Next();
    return node_id == id ? std::optional(node) : std::nullopt;
}

bool InstanceIndex::ExtendLastRun(InstanceId id, Node node) {
    Run& run = m_Runs.back();
    if (run.count == kMaxRunLength || id <= run.LastId() || node != m_LastNode.Next()) return false;
    const InstanceId step = id - run.LastId();
    // The second instance of a run sets its step, and later ones must match it.
    if (run.count == 1 ? step > kMaxStep : step != run.step) return false;
    run.step = static_cast<std::uint32_t>(step);
    ++run.count;
    return true;
}

void InstanceIndex::SortRuns() {
    if (!std::ranges::is_sorted(m_Runs, {}, &Run::first_id)) {
        std::ranges::sort(m_Runs, {}, &Run::first_id);
    }
}

/// Turns each run that shares a stretch of ids with another into runs of one.
void InstanceIndex::SplitOverlappingRuns() {
    std::deque<Run> split;
    std::optional<InstanceId> highest_so_far;
    while (!m_Runs.empty()) {
        Run run = m_Runs.front();
        m_Runs.pop_front();
        const bool overlaps = highest_so_far >= run.first_id ||
                              (!m_Runs.empty() && m_Runs.front().first_id <= run.LastId());
        highest_so_far = std::max(highest_so_far.value_or(0), run.LastId());
        for (; overlaps && run.count > 1; --run.count) {
            split.push_back({run.first_id, run.first_node});
            run.first_id += run.step;
            run.first_node = run.first_node.Next();
        }
        split.push_back(run);
    }
    m_Runs = std::move(split);
}

void InstanceIndex::FillBuckets() {
    // With 3 runs and a highest id of 100, the shift becomes 5, as 100 >> 5 is 3.
    const InstanceId highest = m_Runs.back().LastId();
    while (BucketOf(highest) > m_Runs.size()) ++m_BucketShift;

    m_RunsBefore.assign(static_cast<std::size_t>(BucketOf(highest)) + 2, 0);
    for (const Run& run : m_Runs) {
        // Counted one place further on, so that the sums below leave out the bucket's own runs.
        ++m_RunsBefore[static_cast<std::size_t>(BucketOf(run.first_id)) + 1];
    }
    std::partial_sum(m_RunsBefore.begin(), m_RunsBefore.end(), m_RunsBefore.begin());
}

}  // namespace step
