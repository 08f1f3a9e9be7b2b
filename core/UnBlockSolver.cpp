#include "core/UnBlockSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>

#include "engine/base/Log.h"

namespace rushhour {

BoardSolution::BoardSolution(int moveCount, std::vector<Board> startFirst) : MoveCount(moveCount) {
    // The start ends on top of the stack.
    Moves.assign(startFirst.rbegin(), startFirst.rend());
}

std::optional<Board> BoardSolution::Pop() {
    if (Moves.empty()) return std::nullopt;
    if (curBoard_) backup.push_back(*curBoard_);
    curBoard_ = Moves.back();
    Moves.pop_back();
    return curBoard_;
}

std::optional<Board> BoardSolution::Restore() {
    if (backup.empty()) return std::nullopt;
    if (curBoard_) Moves.push_back(*curBoard_);
    curBoard_ = backup.back();
    backup.pop_back();
    return curBoard_;
}

void BoardSolution::RestoreAll() {
    while (!backup.empty()) Restore();
}

std::optional<BoardSolution> UnBlockSolver::Solver(const Board& initial) {
    if (initial.Blocks().empty()) {
        eng::LogWarning("UnBlockSolver: the board has no blocks");
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    auto start = std::make_shared<BoardMove>();
    start->board = initial;
    start->KnownBoards.insert(initial);
    std::deque<std::shared_ptr<const BoardMove>> queue{start};
    std::unordered_set<Board, BoardHash> visited(1024);  // the start board is not put in it
    for (long iteration = 0; !queue.empty(); ++iteration) {
        const Clock::time_point began = Clock::now();
        std::shared_ptr<const BoardMove> node = queue.front();
        queue.pop_front();
        if (node->board.Blocks()[0].Column() > 3) {
            std::vector<Board> path;
            for (const BoardMove* m = node.get(); m; m = m->PreviousMove.get()) path.push_back(m->board);
            std::reverse(path.begin(), path.end());
            return BoardSolution(node->MoveCount, std::move(path));
        }
        for (Board& next : node->board.GetLegalMoves()) {
            if (!visited.insert(next).second) continue;
            auto move = std::make_shared<BoardMove>();
            move->board = std::move(next);
            move->MoveCount = node->MoveCount + 1;
            move->PreviousMove = node;
            queue.push_back(std::move(move));
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        char line[64];
        std::snprintf(line, sizeof line, "%ld         %.3f", iteration, ms);
        eng::LogDebug(line);
    }
    return std::nullopt;
}

}  // namespace rushhour
