#pragma once
// The state solver: breadth-first search over whole UNBLOCK board states
// (UnblockState.h) from a start to the first state whose first block stands
// beyond column 3, and a cursor to step through the states of the solution.
// The hints use the map-string solvers instead; this one serves the tools.

#include <optional>
#include <vector>

#include "core/UnblockState.h"

// The boards of a solution with a cursor. Moves holds the start on top and
// the solved board at the bottom; stepping past a board moves it to backup.
class BoardSolution {
public:
    BoardSolution(int moveCount, std::vector<UnblockState> startFirst);

    int MoveCount = 0;

    // Steps forward: the first call gives the start board. Past the last
    // board there is nothing to take: nullopt, and the cursor stays.
    std::optional<UnblockState> Pop();
    // Steps back to the board before the cursor; nullopt (cursor unchanged)
    // at the start.
    std::optional<UnblockState> Restore();
    // Steps back to the start.
    void RestoreAll();

    const std::optional<UnblockState>& curBoard() const { return curBoard_; }
    size_t MovesLeft() const { return Moves.size(); }

private:
    std::vector<UnblockState> Moves;   // a stack: back() is the top
    std::vector<UnblockState> backup;  // a stack of boards already stepped past
    std::optional<UnblockState> curBoard_;
};

class UnBlockSolver {
public:
    // Breadth-first search; none when no board with the first block beyond
    // column 3 is reachable. The states it has seen are kept as packed leads
    // in flat arrays, so a node costs a few words and no allocation. Logs one debug line per expanded node: its
    // iteration number, nine spaces and the milliseconds spent on it.
    static std::optional<BoardSolution> Solver(const UnblockState& initial);
};

