#pragma once
// The distance of every 3 x 3 layout from the goal, by a breadth-first sweep
// from the goal over all 181 440 solvable layouts, made once at first use
// (thread-safe) and kept for the run: 363 kB, one byte per permutation.

#include <cstdint>
#include <vector>

#include "core/TileSearch.h"

namespace eight {

// The number of moves of a shortest solution; -1 when the layout cannot reach
// the goal or is not 3 x 3.
int Distance(const TileLayout& layout);
// A shortest solution (tile numbers), empty at the goal; false when there is none.
bool Solve(const TileLayout& layout, std::vector<int>& steps);

// The cells as a rank 0 .. 9! - 1 (Lehmer code).
uint32_t Rank(const uint8_t cells[9]);

}  // namespace eight

// The 3 x 3 hint: one step reads the table (made on the first call).
class EightSearch : public TileSearch {
public:
    explicit EightSearch(const TileLayout& start) : start_(start) {}
    SearchProgress Step(int64_t work) override;
    bool optimal() const override { return true; }

private:
    TileLayout start_;
    SearchProgress state_ = SearchProgress::Running;
};
