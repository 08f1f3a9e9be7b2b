#pragma once
// The rush-hour state solver: breadth-first search over whole typed boards
// (RushHourBoard.h) from a start to the first board whose first block stands
// beyond column 3, and a cursor to step through the boards of the solution.
// The hints use the map-string solvers instead; this one serves the tools.

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/RushHourBoard.h"

namespace rushhour {

// A search node: the board reached and how.
struct BoardMove {
    Board board;
    int MoveCount = 0;                                 // moves from the start
    std::shared_ptr<const BoardMove> PreviousMove;     // none for the start
    std::unordered_set<Board, BoardHash> KnownBoards;  // set on the start node; not consulted
};

// The boards of a solution with a cursor. Moves holds the start on top and
// the solved board at the bottom; stepping past a board moves it to backup.
class BoardSolution {
public:
    BoardSolution(int moveCount, std::vector<Board> startFirst);

    int MoveCount = 0;

    // Steps forward: the first call gives the start board. Past the last
    // board there is nothing to take: nullopt, and the cursor stays.
    std::optional<Board> Pop();
    // Steps back to the board before the cursor; nullopt (cursor unchanged)
    // at the start.
    std::optional<Board> Restore();
    // Steps back to the start.
    void RestoreAll();

    const std::optional<Board>& curBoard() const { return curBoard_; }
    size_t MovesLeft() const { return Moves.size(); }

private:
    std::vector<Board> Moves;   // a stack: back() is the top
    std::vector<Board> backup;  // a stack of boards already stepped past
    std::optional<Board> curBoard_;
};

class UnBlockSolver {
public:
    // Breadth-first search; none when no board with the first block beyond
    // column 3 is reachable. Logs one debug line per expanded node: its
    // iteration number, nine spaces and the milliseconds spent on it.
    static std::optional<BoardSolution> Solver(const Board& initial);
};

}  // namespace rushhour
