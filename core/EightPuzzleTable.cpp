#include "core/EightPuzzleTable.h"

#include <array>
#include <mutex>

#include "core/TileNeighbours.h"
#include "core/TileRank.h"

namespace eight {
namespace {

constexpr uint32_t kPermutations = 362880;
constexpr uint8_t kUnreached = 0xFF;

uint32_t Factorial(int k) {
    uint32_t f = 1;
    for (int i = 2; i <= k; ++i) f *= i;
    return f;
}

void Unrank(uint32_t rank, uint8_t cells[9]) {
    uint16_t unused = 0x1FF;
    for (int i = 0; i < 9; ++i) {
        const uint32_t f = Factorial(8 - i);
        int index = static_cast<int>(rank / f);
        rank %= f;
        for (int v = 0; v < 9; ++v) {
            if (!(unused & (1u << v))) continue;
            if (index-- == 0) {
                cells[i] = static_cast<uint8_t>(v);
                unused &= static_cast<uint16_t>(~(1u << v));
                break;
            }
        }
    }
}

constexpr auto kNeighbours = TileNeighbours<3>();

const std::vector<uint8_t>& Table() {
    static std::vector<uint8_t> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table.assign(kPermutations, kUnreached);
        std::vector<uint32_t> queue;
        queue.reserve(kPermutations / 2);
        const uint8_t goal[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
        const uint32_t start = Rank(goal);
        table[start] = 0;
        queue.push_back(start);
        uint8_t cells[9];
        for (size_t head = 0; head < queue.size(); ++head) {
            const uint32_t rank = queue[head];
            const uint8_t d = table[rank];
            Unrank(rank, cells);
            int blank = 0;
            while (cells[blank] != 0) ++blank;
            for (int q : kNeighbours[blank]) {
                if (q < 0) continue;
                std::swap(cells[blank], cells[q]);
                const uint32_t next = Rank(cells);
                if (table[next] == kUnreached) {
                    table[next] = static_cast<uint8_t>(d + 1);
                    queue.push_back(next);
                }
                std::swap(cells[blank], cells[q]);
            }
        }
    });
    return table;
}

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
    while (d > 0) {
        for (int q : kNeighbours[blank]) {
            if (q < 0) continue;
            std::swap(cells[blank], cells[q]);
            if (table[Rank(cells)] == d - 1) {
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
