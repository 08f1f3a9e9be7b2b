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

// The positions of the component of `start` in the order first met, with the
// moves between them kept as index lists (the moves of position i are
// edges[edgeBegin[i] .. edgeBegin[i + 1])), so later passes walk arrays
// instead of hashing every move again.
struct ComponentGraph {
    std::vector<uint64_t> states;
    std::vector<uint32_t> edgeBegin{0}, edges;
    bool complete = true;  // false when the state limit cut the enumeration short
};

template <class Space>
ComponentGraph EnumerateComponent(const Space& space, uint64_t start, size_t limit) {
    ComponentGraph g;
    g.states.push_back(start);
    StateIndex index(4096);
    index.Insert(start, 0);
    for (size_t i = 0; i < g.states.size(); ++i) {
        space.ForEachNeighbor(g.states[i], [&](uint64_t next) {
            uint32_t j = index.Insert(next, static_cast<uint32_t>(g.states.size()));
            if (j == g.states.size()) g.states.push_back(next);
            g.edges.push_back(j);
        });
        g.edgeBegin.push_back(static_cast<uint32_t>(g.edges.size()));
        if (g.states.size() > limit) {
            g.complete = false;
            return g;
        }
    }
    return g;
}

// Each position's distance from the nearest solved position (-1 where none is
// reachable); `order` receives the reached positions by rising distance.
template <class Space>
std::vector<int> GoalDistances(const Space& space, const ComponentGraph& g, std::vector<uint32_t>& order) {
    std::vector<int> dist(g.states.size(), -1);
    order.clear();
    order.reserve(g.states.size());
    for (uint32_t i = 0; i < g.states.size(); ++i)
        if (space.IsSolved(g.states[i])) {
            dist[i] = 0;
            order.push_back(i);
        }
    for (size_t head = 0; head < order.size(); ++head) {
        const uint32_t at = order[head];
        const int d = dist[at] + 1;
        for (uint32_t e = g.edgeBegin[at]; e < g.edgeBegin[at + 1]; ++e) {
            const uint32_t j = g.edges[e];
            if (dist[j] < 0) {
                dist[j] = d;
                order.push_back(j);
            }
        }
    }
    return dist;
}

// Enumerates the component of `start` (up to `limit` positions) and finds the
// position farthest from every solved position in it.
template <class Space>
ComponentInfo AnalyseComponent(const Space& space, uint64_t start, size_t limit, int peakFloor = INT32_MAX,
                               size_t maxPeaks = 0) {
    ComponentInfo info;
    const ComponentGraph g = EnumerateComponent(space, start, limit);
    if (!g.complete) {
        info.complete = false;
        return info;
    }
    const std::vector<uint64_t>& states = g.states;
    const std::vector<uint32_t>& edgeBegin = g.edgeBegin;
    const std::vector<uint32_t>& edges = g.edges;
    info.size = states.size();

    std::vector<uint32_t> order;
    const std::vector<int> dist = GoalDistances(space, g, order);
    if (order.empty()) return info;
    info.solvable = true;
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
