/*
 * Lists the legal placements of a block set, then runs a breadth-first search outward from the
 * solved ones to give each solvable placement its shortest solution length. A placement's index in
 * `states` is shared by the lookup table, the distances and the visited flags. The queue ends up
 * sorted by distance, so the hardest placements stand at its tail and the peak walk reads it
 * backwards.
 */
#include "tools/levels/UnblockCensus.h"

#include <vector>

#include "tools/levels/StateIndex.h"
#include "tools/levels/UnblockSpace.h"

namespace levels {

Scored<UnblockBoard> UnblockCensus(const UnblockBoard& original, size_t limit, int peakFloor) {
    UnblockBoard board = original;
    board.CanonicalOrder();
    const UnblockSpace space(board);
    const int count = static_cast<int>(board.pieces.size());
    uint64_t walls = 0;
    for (int w : board.walls) walls |= 1ull << w;

    std::vector<uint64_t> states;
    bool overflow = false;
    auto place = [&](auto&& self, int slot, uint64_t occ, uint64_t state) -> void {
        if (overflow) return;
        if (slot == count) {
            states.push_back(state);
            // Trips at limit + 1 states; the pending calls then return without adding more.
            overflow = states.size() > limit;
            return;
        }
        UnblockPiece p = board.pieces[slot];
        for (p.pos = 0; p.pos + p.length <= kUnblockSize; ++p.pos) {
            const uint64_t m = p.Mask();
            if (m & occ) continue;
            // Block `slot` owns three bits from 3 * slot up, the layout UnblockSpace decodes: slot
            // 2 at position 3 adds 3 << 6 = 192.
            self(self, slot + 1, occ | m, state | static_cast<uint64_t>(p.pos) << (3 * slot));
        }
    };
    place(place, 0, walls, 0);
    if (overflow) return {};

    StateIndex index(states.size());
    for (uint32_t i = 0; i < states.size(); ++i) index.Insert(states[i], i);
    std::vector<int> dist(states.size(), -1);
    std::vector<uint32_t> queue;
    queue.reserve(states.size());
    // One search from every solved position at once gives each position its
    // optimum; positions of unsolvable clusters stay unreached.
    for (uint32_t i = 0; i < states.size(); ++i)
        if (space.IsSolved(states[i])) {
            dist[i] = 0;
            queue.push_back(i);
        }
    if (queue.empty()) return {};
    // Searching away from the solved positions gives solution lengths because a slide can be
    // undone by the opposite slide.
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t at = queue[head];
        space.ForEachNeighbor(states[at], [&](uint64_t next) {
            // A slide ends on a legal placement, which is in the table, so the lookup must hit;
            // kAbsent would index far outside `dist`.
            const uint32_t j = index.Find(next);
            if (dist[j] < 0) {
                dist[j] = dist[at] + 1;
                queue.push_back(j);
            }
        });
    }
    // The last entry has the largest distance; among equals the smallest packed state wins, so the
    // choice does not depend on queue order.
    uint32_t far = queue.back();
    for (uint32_t m : queue)
        if (dist[m] == dist[far] && states[m] < states[far]) far = m;
    Scored<UnblockBoard> out{dist[far], space.Decode(states[far]), {}};
    // With the default floor of INT32_MAX the work ends here, without peaks.
    if (dist[far] < peakFloor) return out;
    // The other hard clusters: walk each cluster from its hardest positions
    // (the queue's tail) and keep its first, hardest position.
    std::vector<bool> seen(states.size(), false);
    std::vector<uint32_t> stack;
    for (size_t k = queue.size(); k-- > 0;) {
        const uint32_t top = queue[k];
        if (dist[top] < peakFloor) break;
        if (seen[top]) continue;
        if (top != far) out.peaks.push_back({dist[top], space.Decode(states[top]), {}});
        seen[top] = true;
        stack.assign(1, top);
        while (!stack.empty()) {
            const uint32_t at = stack.back();
            stack.pop_back();
            space.ForEachNeighbor(states[at], [&](uint64_t next) {
                const uint32_t j = index.Find(next);
                if (!seen[j]) {
                    seen[j] = true;
                    stack.push_back(j);
                }
            });
        }
    }
    // `far`'s cluster may have been met through another of its hardest positions.
    std::erase_if(out.peaks, [&](const Scored<UnblockBoard>& p) { return p.length == out.length && p.board == out.board; });
    return out;
}

}  // namespace levels
