#pragma once
// What a player meets in one stage, measured on the whole cluster of its start
// (every position reachable from it). A "space" (UnblockSpace, EscapeSpace)
// gives, besides the moves of StateGraph.h,
//
//   int Slots() const;                               movable blocks, the escape block in slot 0
//   bool Keeps(uint64_t state, uint64_t start, int slot) const;
//                                                    the block of `slot` in `start` stands where it stood
//   bool EscapeAway(uint64_t from, uint64_t to) const;
//                                                    the move takes the escape block away from the exit
//   uint64_t BlockingWalls(uint64_t state) const;    walls that stop some move of `state`
//   uint64_t ClusterCode(uint64_t state) const;      a code whose minimum over a cluster names it
//   uint64_t MirrorCode(uint64_t state) const;       the same for the left-right mirror image
//                                                    (UINT64_MAX when the mode has none)
//
// and the study gives:
//   - `length`, the optimum of the start, and `hardest`, the optimum of the
//     cluster's hardest position;
//   - `away`: the fewest moves of the escape block away from the exit over all
//     optimal solutions (a step back the player must take);
//   - `mustMove`: the blocks besides the escape block that move in every
//     optimal solution;
//   - `frozen`: blocks that stand still in every position of the cluster;
//   - `blockingWalls`: the walls that stop a move somewhere in the cluster;
//   - `code`, `mirrorCode`: the cluster's name within its block set and that
//     of its mirror image.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/levels/StateGraph.h"

namespace levels {

struct StageStudy {
    bool complete = false;  // false: unsolvable or larger than the limit
    int length = -1;
    int hardest = -1;
    int away = 0;
    int mustMove = 0;
    int frozen = 0;
    uint64_t blockingWalls = 0;
    uint64_t code = 0;
    uint64_t mirrorCode = 0;
    size_t size = 0;
};

template <class Space>
StageStudy StudyStage(const Space& space, uint64_t start, size_t limit) {
    StageStudy out;
    const ComponentGraph g = EnumerateComponent(space, start, limit);
    if (!g.complete) return out;
    const std::vector<uint64_t>& states = g.states;
    const std::vector<uint32_t>& edgeBegin = g.edgeBegin;
    const std::vector<uint32_t>& edges = g.edges;
    const uint32_t n = static_cast<uint32_t>(states.size());
    out.size = n;
    std::vector<uint32_t> queue;
    const std::vector<int> dist = GoalDistances(space, g, queue);
    if (queue.empty()) return out;
    out.complete = true;
    out.length = dist[0];
    out.code = UINT64_MAX;
    out.mirrorCode = UINT64_MAX;
    const int slots = space.Slots();
    std::vector<bool> moves(slots, false);
    for (uint32_t i = 0; i < n; ++i) {
        out.hardest = std::max(out.hardest, dist[i]);
        out.code = std::min(out.code, space.ClusterCode(states[i]));
        out.mirrorCode = std::min(out.mirrorCode, space.MirrorCode(states[i]));
        out.blockingWalls |= space.BlockingWalls(states[i]);
        for (int s = 0; s < slots; ++s)
            if (!moves[s] && !space.Keeps(states[i], start, s)) moves[s] = true;
    }
    out.frozen = static_cast<int>(std::count(moves.begin(), moves.end(), false));

    // `queue` lists the positions by rising distance, so each comes after every
    // position one move nearer the goal.
    auto optimalStep = [&](uint32_t from, uint32_t e) { return dist[edges[e]] == dist[from] - 1; };
    std::vector<int> away(n, 0);
    for (uint32_t at : queue) {
        if (dist[at] == 0) continue;
        int best = INT32_MAX;
        for (uint32_t e = edgeBegin[at]; e < edgeBegin[at + 1]; ++e)
            if (optimalStep(at, e))
                best = std::min(best, away[edges[e]] + (space.EscapeAway(states[at], states[edges[e]]) ? 1 : 0));
        away[at] = best;
    }
    out.away = away[0];
    // A block must move when no optimal solution keeps it still: search the
    // optimal moves from the start through positions that keep it in place.
    std::vector<uint32_t> seen(n, UINT32_MAX), stack;
    for (int s = 1; s < slots; ++s) {
        bool reached = false;
        stack.assign(1, 0);
        seen[0] = static_cast<uint32_t>(s);
        while (!stack.empty() && !reached) {
            const uint32_t at = stack.back();
            stack.pop_back();
            if (dist[at] == 0) {
                reached = true;
                break;
            }
            for (uint32_t e = edgeBegin[at]; e < edgeBegin[at + 1]; ++e) {
                const uint32_t j = edges[e];
                if (!optimalStep(at, e) || seen[j] == static_cast<uint32_t>(s)) continue;
                if (!space.Keeps(states[j], start, s)) continue;
                seen[j] = static_cast<uint32_t>(s);
                stack.push_back(j);
            }
        }
        out.mustMove += !reached;
    }
    return out;
}

}  // namespace levels
