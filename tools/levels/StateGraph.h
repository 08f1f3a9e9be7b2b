#pragma once
// Breadth-first searches over the positions of one block set. A "space" gives
// the moves of a packed state and says which states are solved:
//
//   template <class F> void ForEachNeighbor(uint64_t state, F&& visit) const;
//   bool IsSolved(uint64_t state) const;
//
// Every move of both modes can be taken back, so the positions reachable from
// a start form one connected component, and the distance of a position from
// the nearest solved position of its component is its optimal solution length.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/levels/StateIndex.h"

namespace levels {

struct ComponentInfo {
    bool solvable = false;  // the component holds a solved position
    bool complete = true;   // false when the state limit cut the enumeration short
    int maxDistance = -1;   // optimal length of the hardest position
    uint64_t farthest = 0;  // the hardest position; the smallest packed state among equals
    size_t size = 0;        // positions in the component
    // Further hard starts: positions at least `peakFloor` long from which no
    // move leads farther from the goal, hardest first.
    std::vector<std::pair<int, uint64_t>> peaks;
};

// Enumerates the component of `start` (up to `limit` positions) and finds the
// position farthest from every solved position in it.
template <class Space>
ComponentInfo AnalyseComponent(const Space& space, uint64_t start, size_t limit, int peakFloor = INT32_MAX,
                               size_t maxPeaks = 0) {
    ComponentInfo info;
    std::vector<uint64_t> states{start};
    // The moves found while enumerating are kept as index lists, so the
    // distance pass walks arrays instead of hashing every move again.
    std::vector<uint32_t> edgeBegin{0}, edges;
    StateIndex index(4096);
    index.Insert(start, 0);
    for (size_t i = 0; i < states.size(); ++i) {
        space.ForEachNeighbor(states[i], [&](uint64_t next) {
            uint32_t j = index.Insert(next, static_cast<uint32_t>(states.size()));
            if (j == states.size()) states.push_back(next);
            edges.push_back(j);
        });
        edgeBegin.push_back(static_cast<uint32_t>(edges.size()));
        if (states.size() > limit) {
            info.complete = false;
            return info;
        }
    }
    info.size = states.size();

    std::vector<int> dist(states.size(), -1);
    std::vector<uint32_t> queue;
    queue.reserve(states.size());
    for (uint32_t i = 0; i < states.size(); ++i)
        if (space.IsSolved(states[i])) {
            dist[i] = 0;
            queue.push_back(i);
        }
    if (queue.empty()) return info;
    info.solvable = true;
    for (size_t head = 0; head < queue.size(); ++head) {
        uint32_t at = queue[head];
        int d = dist[at] + 1;
        for (uint32_t e = edgeBegin[at]; e < edgeBegin[at + 1]; ++e) {
            uint32_t j = edges[e];
            if (dist[j] < 0) {
                dist[j] = d;
                queue.push_back(j);
            }
        }
    }
    info.maxDistance = -1;
    for (size_t i = 0; i < states.size(); ++i) {
        if (dist[i] > info.maxDistance || (dist[i] == info.maxDistance && states[i] < info.farthest)) {
            info.maxDistance = dist[i];
            info.farthest = states[i];
        }
    }
    if (maxPeaks == 0 || info.maxDistance < peakFloor) return info;
    for (uint32_t i = 0; i < states.size(); ++i) {
        if (dist[i] < peakFloor || states[i] == info.farthest) continue;
        bool peak = true;
        for (uint32_t e = edgeBegin[i]; e < edgeBegin[i + 1] && peak; ++e) peak = dist[edges[e]] <= dist[i];
        if (peak) info.peaks.emplace_back(-dist[i], states[i]);
    }
    std::sort(info.peaks.begin(), info.peaks.end());
    if (info.peaks.size() > maxPeaks) info.peaks.resize(maxPeaks);
    for (auto& p : info.peaks) p.first = -p.first;
    return info;
}

// Optimal solution length from `start`: the depth of the nearest solved
// position, or -1 when none is reachable.
template <class Space>
int SolveLength(const Space& space, uint64_t start) {
    if (space.IsSolved(start)) return 0;
    std::vector<uint64_t> frontier{start}, next;
    StateIndex seen(4096);
    seen.Insert(start, 0);
    for (int depth = 1; !frontier.empty(); ++depth) {
        next.clear();
        bool solved = false;
        for (uint64_t s : frontier) {
            space.ForEachNeighbor(s, [&](uint64_t n) {
                if (!seen.InsertNew(n, 0)) return;
                if (space.IsSolved(n)) solved = true;
                next.push_back(n);
            });
            if (solved) return depth;
        }
        frontier.swap(next);
    }
    return -1;
}

}  // namespace levels
