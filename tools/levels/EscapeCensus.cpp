/*
 * Lists every placement of one block set, splits the list into clusters joined by one-cell moves,
 * and keeps the hardest position of each cluster that can be solved. Placements are built in the
 * packed form EscapeSpace uses, so a neighbour the space produces can be looked up in the list. A
 * flood fill gathers a cluster, then a breadth-first pass from its solved positions measures
 * distances.
 */
#include "tools/levels/EscapeCensus.h"

#include <algorithm>

#include "tools/levels/EscapeSpace.h"
#include "tools/levels/StateIndex.h"

namespace levels {

std::vector<Scored<EscapeBoard>> EscapeCensus(const EscapeShapes& shapes, std::vector<int> kinds, int minLength,
                                              const std::vector<EscapePiece>& walls) {
    std::sort(kinds.begin(), kinds.end());
    EscapeBoard proto;
    proto.pieces.push_back({0, 0});
    for (int k : kinds) proto.pieces.push_back({k, 0});
    // Taken before the walls are appended, so the slots cover just the escape block and the blocks
    // of `kinds`.
    const int count = static_cast<int>(proto.pieces.size());
    uint32_t fixed = 0;
    for (const EscapePiece& w : walls) {
        proto.pieces.push_back(w);
        fixed |= EscapeMask(shapes, w.kind, w.anchor);
    }
    const EscapeSpace space(shapes, proto);

    // Every placement, same kinds in rising anchor order as the space packs them.
    std::vector<uint64_t> states;
    std::vector<int> kindOf(count);
    for (int i = 0; i < count; ++i) kindOf[i] = proto.pieces[i].kind;
    auto place = [&](auto&& self, int slot, uint32_t occ, uint64_t state) -> void {
        if (slot == count) {
            states.push_back(state);
            return;
        }
        const int kind = kindOf[slot];
        // A block of the same kind as the one before starts one cell past it: with slot 1 at
        // anchor 6, slot 2 tries 7 and up, so a swapped pair is not listed twice.
        const int from = slot > 1 && kindOf[slot - 1] == kind ? static_cast<int>(state >> (5 * (slot - 1)) & 31) + 1 : 0;
        for (int a = from; a < kEscapeCells; ++a) {
            const uint32_t m = EscapeMask(shapes, kind, a);
            if (m == 0 || (m & occ)) continue;
            self(self, slot + 1, occ | m, state | static_cast<uint64_t>(a) << (5 * slot));
        }
    };
    place(place, 0, fixed, 0);

    StateIndex index(states.size());
    for (uint32_t i = 0; i < states.size(); ++i) index.Insert(states[i], i);
    std::vector<bool> visited(states.size(), false);
    std::vector<int> dist(states.size(), -1);
    std::vector<uint32_t> members, queue;
    std::vector<Scored<EscapeBoard>> out;
    for (uint32_t first = 0; first < states.size(); ++first) {
        if (visited[first]) continue;
        members.assign(1, first);
        visited[first] = true;
        // members grows during the walk, so it goes by index.
        for (size_t i = 0; i < members.size(); ++i)
            space.ForEachNeighbor(states[members[i]], [&](uint64_t next) {
                const uint32_t j = index.Find(next);
                if (!visited[j]) {
                    visited[j] = true;
                    members.push_back(j);
                }
            });
        queue.clear();
        for (uint32_t m : members)
            if (space.IsSolved(states[m])) {
                dist[m] = 0;
                queue.push_back(m);
            }
        // The cluster stays marked as visited, so it is not entered again.
        if (queue.empty()) continue;
        // Every solved position starts at 0, so dist counts moves to the nearest one. The queue
        // fills in rising distance, which leaves a farthest position at its back.
        for (size_t head = 0; head < queue.size(); ++head) {
            const uint32_t at = queue[head];
            space.ForEachNeighbor(states[at], [&](uint64_t next) {
                const uint32_t j = index.Find(next);
                if (dist[j] < 0) {
                    dist[j] = dist[at] + 1;
                    queue.push_back(j);
                }
            });
        }
        // The hardest position; among equals the smallest packed state, so the
        // choice does not depend on where the census entered the cluster.
        uint32_t far = queue.back();
        for (uint32_t m : queue)
            if (dist[m] == dist[far] && states[m] < states[far]) far = m;
        if (dist[far] >= minLength) out.push_back({dist[far], space.Decode(states[far]), {}});
    }
    return out;
}

}  // namespace levels
