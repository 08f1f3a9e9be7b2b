/*
 * Answers 3 x 3 hints from one table of distances to the goal, indexed by the rank of the cell
 * arrangement. Table fills it breadth first from the goal under call_once, so concurrent first
 * callers wait for the same sweep. Solve then needs no search: it steps downhill through the
 * table, and EightSearch wraps that in a single step.
 */
#include "core/EightPuzzleTable.h"

#include <array>
#include <mutex>

#include "core/TileNeighbours.h"
#include "core/TileRank.h"

namespace eight {
namespace {

constexpr uint32_t kPermutations = 362880;
constexpr uint8_t kUnreached = 0xFF;

// A layout as nine 4-bit cells, the way the sweep keeps the layouts it has
// reached: turning a rank back into cells would cost a division per cell.
uint64_t Pack(const uint8_t cells[9]) {
    uint64_t packed = 0;
    for (int i = 0; i < 9; ++i) packed |= static_cast<uint64_t>(cells[i]) << (4 * i);
    return packed;
}

void Unpack(uint64_t packed, uint8_t cells[9]) {
    for (int i = 0; i < 9; ++i) cells[i] = static_cast<uint8_t>((packed >> (4 * i)) & 15);
}

constexpr auto kNeighbours = TileNeighbours<3>();

const std::vector<uint8_t>& Table() {
    static std::vector<uint8_t> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table.assign(kPermutations, kUnreached);
        std::vector<uint64_t> queue;
        // A slide never takes a layout out of its half of the 9! arrangements, so at most 362880 /
        // 2 = 181440 are queued and the vector never has to grow.
        queue.reserve(kPermutations / 2);
        uint8_t cells[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
        table[Rank(cells)] = 0;
        queue.push_back(Pack(cells));
        uint8_t d = 0;  // the distance of the layouts from queue[head] to queue[layerEnd - 1]
        // The goal's blank is in a corner with two neighbours, so after head 0 the queue holds 3
        // layouts; at head 1, d becomes 1 and layerEnd 3.
        for (size_t head = 0, layerEnd = 1; head < queue.size(); ++head) {
            if (head == layerEnd) {
                ++d;
                layerEnd = queue.size();
            }
            Unpack(queue[head], cells);
            int blank = 0;
            while (cells[blank] != 0) ++blank;
            for (int q : kNeighbours[blank]) {
                if (q < 0) continue;
                std::swap(cells[blank], cells[q]);
                const uint32_t next = Rank(cells);
                if (table[next] == kUnreached) {
                    table[next] = static_cast<uint8_t>(d + 1);
                    queue.push_back(Pack(cells));
                }
                std::swap(cells[blank], cells[q]);
            }
        }
    });
    return table;
}

// The scan for the blank has no end test, so Solve depends on this check to pass only
// permutations.
bool Cells(const TileLayout& layout, uint8_t cells[9]) {
    if (layout.size != 3 || !layout.IsPermutation()) return false;
    for (int i = 0; i < 9; ++i) cells[i] = static_cast<uint8_t>(layout.cells[i]);
    return true;
}

}  // namespace

uint32_t Rank(const uint8_t cells[9]) {
    return ArrangementRank(cells, 9, 9);
}

int Distance(const TileLayout& layout) {
    uint8_t cells[9];
    if (!Cells(layout, cells)) return -1;
    const uint8_t d = Table()[Rank(cells)];
    return d == kUnreached ? -1 : d;
}

bool Solve(const TileLayout& layout, std::vector<int>& steps) {
    steps.clear();
    uint8_t cells[9];
    if (!Cells(layout, cells)) return false;
    const std::vector<uint8_t>& table = Table();
    uint8_t d = table[Rank(cells)];
    if (d == kUnreached) return false;
    int blank = 0;
    while (cells[blank] != 0) ++blank;
    // A layout at distance d > 0 has a neighbour at d - 1, so each pass finds one and breaks with
    // the swap kept.
    while (d > 0) {
        for (int q : kNeighbours[blank]) {
            if (q < 0) continue;
            std::swap(cells[blank], cells[q]);
            if (table[Rank(cells)] == d - 1) {
                // After the swap the old blank place holds the tile that moved.
                steps.push_back(cells[blank]);
                blank = q;
                --d;
                break;
            }
            std::swap(cells[blank], cells[q]);
        }
    }
    return true;
}

}  // namespace eight

SearchProgress EightSearch::Step(int64_t /*work*/) {
    if (state_ != SearchProgress::Running) return state_;
    state_ = eight::Solve(start_, steps_) ? SearchProgress::Solved : SearchProgress::Failed;
    nodes_ = static_cast<int64_t>(steps_.size());
    return state_;
}
