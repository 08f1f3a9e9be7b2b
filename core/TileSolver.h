#pragma once
// The game's number-tile solver: which search serves which board. Optimal
// on 3 x 3 (the distance table) and 4 x 4 (IDA* on the pattern tables),
// near-optimal above (line by line down to a 4 x 4 finish, on the largest
// boards after a whole-board beam has tidied them).

#include <memory>

#include "core/TileSearch.h"

enum class TileSolverKind {
    Hint,    // the game's hint: optimal on 3 x 3 and 4 x 4, near-optimal above
    Greedy,  // the plain baseline: each tile in turn by the greediest route
};

// A search toward the goal (1 .. n*n - 1 row by row, the empty cell last) for a
// solvable layout of 3 x 3 .. 10 x 10; nullptr for anything else.
std::unique_ptr<TileSearch> MakeTileSearch(const TileLayout& start, TileSolverKind kind = TileSolverKind::Hint);

struct TileSolution {
    bool solved = false;
    bool optimal = false;
    std::vector<int> steps;
    int64_t nodes = 0;
};
// Runs the search to its end on the calling thread.
TileSolution SolveTiles(const TileLayout& start, TileSolverKind kind = TileSolverKind::Hint);

