#pragma once
// The number-tile solvers' common face: a search that runs in slices. Each
// Step does a bounded amount of work (about `work` search nodes) and reports
// whether the search goes on, has found its answer or has none, so the game
// can run it on a worker thread (TileSolveWorker) and a build without threads
// a slice per frame. A search allocates what it needs when it is made, never
// per node, and holds a bounded amount of memory.
//
// Steps are tile numbers in the order they move, each into the empty cell
// beside it: tapping those tiles in turn solves the board.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TileLayout.h"

enum class SearchProgress { Running, Solved, Failed };

class TileSearch {
public:
    virtual ~TileSearch() = default;
    virtual SearchProgress Step(int64_t work) = 0;
    // A shortest solution once Solved (the 3 x 3 and 4 x 4 searches).
    virtual bool optimal() const = 0;

    const std::vector<int>& steps() const { return steps_; }
    int64_t nodes() const { return nodes_; }  // search nodes so far

protected:
    std::vector<int> steps_;
    int64_t nodes_ = 0;
};

// ---- layouts ----
bool IsGoalLayout(const TileLayout& layout);
// A permutation whose parity lets it reach the goal.
bool IsSolvableLayout(const TileLayout& layout);
// Moves the tiles in turn; false (the layout as far as it got) at the first
// number that is not a tile beside the empty cell.
bool ApplyTileSteps(TileLayout& layout, const std::vector<int>& steps);
// Manhattan distance plus linear conflicts in rows and columns, the empty cell
// left out: no solution is shorter.
int TileLowerBound(const TileLayout& layout);
