#include "core/UnBlockSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <unordered_set>

#include "engine/base/Log.h"

BoardSolution::BoardSolution(int moveCount, std::vector<UnblockState> startFirst) : MoveCount(moveCount) {
    // The start ends on top of the stack.
    Moves.assign(startFirst.rbegin(), startFirst.rend());
}

std::optional<UnblockState> BoardSolution::Pop() {
    if (Moves.empty()) return std::nullopt;
    if (curBoard_) backup.push_back(*curBoard_);
    curBoard_ = Moves.back();
    Moves.pop_back();
    return curBoard_;
}

std::optional<UnblockState> BoardSolution::Restore() {
    if (backup.empty()) return std::nullopt;
    if (curBoard_) Moves.push_back(*curBoard_);
    curBoard_ = backup.back();
    backup.pop_back();
    return curBoard_;
}

void BoardSolution::RestoreAll() {
    while (!backup.empty()) Restore();
}

std::optional<BoardSolution> UnBlockSolver::Solver(const UnblockState& initial) {
    if (initial.Blocks().empty()) {
        eng::LogWarning("UnBlockSolver: the board has no blocks");
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    // A search node: the state reached and how.
    struct Node {
        UnblockState state;
        int moveCount = 0;                   // moves from the start
        std::shared_ptr<const Node> previous;  // none for the start
    };
    std::deque<std::shared_ptr<const Node>> queue{std::make_shared<Node>(Node{initial, 0, nullptr})};
    std::unordered_set<UnblockState, UnblockStateHash> visited(1024);  // the start is not put in it
    for (long iteration = 0; !queue.empty(); ++iteration) {
        const Clock::time_point began = Clock::now();
        std::shared_ptr<const Node> node = queue.front();
        queue.pop_front();
        if (node->state.Blocks()[0].col > 3) {
            std::vector<UnblockState> path;
            for (const Node* m = node.get(); m; m = m->previous.get()) path.push_back(m->state);
            std::reverse(path.begin(), path.end());
            return BoardSolution(node->moveCount, std::move(path));
        }
        for (const UnblockMove& move : node->state.Moves()) {
            UnblockState next = node->state;
            next.Apply(move);
            if (!visited.insert(next).second) continue;
            queue.push_back(std::make_shared<Node>(Node{std::move(next), node->moveCount + 1, node}));
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        char line[64];
        std::snprintf(line, sizeof line, "%ld         %.3f", iteration, ms);
        eng::LogDebug(line);
    }
    return std::nullopt;
}
