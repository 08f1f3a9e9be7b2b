/*
 * Solves one sliding puzzle, given as a stage or as a map string, and fills a SolveOutcome.
 * SolveStage sets up the mode's board and passes it to RunBoard, while SolveMap rebuilds a block
 * list from the marks in the map. On both routes the state solver ends in RunState, which yields a
 * move count without steps; the hint solvers yield steps, and their number is the move count.
 */
#include "tools/solve/StageSolve.h"

#include <chrono>

#include "core/HintMap.h"
#include "core/HuarongRoad.h"
#include "core/M1Board.h"
#include "core/M2Board.h"
#include "core/Mode.h"
#include "core/SlidingHints.h"
#include "core/UnBlockHR.h"
#include "core/UnBlockSolver.h"
#include "tools/solve/ToolPlayContext.h"

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Blocks that form no valid state come back with the error text and no timing; an unsolvable board
// instead has an empty error and solved false.
SolveOutcome RunState(const std::vector<BlockData>& blocks) {
    SolveOutcome out;
    std::string error;
    std::optional<UnblockState> board = UnblockState::FromBlocks(blocks, &error);
    if (!board) {
        out.error = error;
        return out;
    }
    const Clock::time_point began = Clock::now();
    std::optional<BoardSolution> solution = UnBlockSolver::Solver(*board);
    out.ms = MsSince(began);
    out.solved = solution.has_value();
    out.moves = solution ? solution->MoveCount : 0;
    return out;
}

template <class BoardT>
SolveOutcome RunBoard(BoardT& board, SolverKind kind) {
    if (kind == SolverKind::State) return RunState(board.SolverBlocks().blocks);
    SolveOutcome out;
    const Clock::time_point began = Clock::now();
    out.steps = board.Solver();
    // Stopped before the outcome is worked out, so ms covers the solver call alone.
    out.ms = MsSince(began);
    // An empty list is both "no solution" and "already won"; the board tells them apart.
    const Cell exit = FindMode(board.mode())->exitCell;
    out.solved = !out.steps.empty() || (!board.sliders.empty() && board.TopLeftOf(*board.sliders[0]) == exit);
    out.moves = int(out.steps.size());
    return out;
}

}  // namespace

SolveOutcome SolveStage(const Level& stage, int mode, int stageNumber, SolverKind kind,
                        const BlockTemplateSet& templates) {
    // Declared before the board that receives its address, so it is destroyed after it.
    ToolPlayContext context(mode, stageNumber, stage, templates);
    if (ModeOf(mode) == Mode::Unblock) {
        M1Board board;
        board.SetPlayContext(&context);
        board.SetBoardSize({6, 6}, 1.f, 0.f, {0, 0});
        return RunBoard(board, kind);
    }
    M2Board board;
    board.SetPlayContext(&context);
    board.SetBoardSize(1.f, {5, 4}, 1.f, 0.f, {0, 0});
    return RunBoard(board, kind);
}

SolveOutcome SolveMap(const std::string& map, int mode, SolverKind kind) {
    SolveOutcome out;
    const bool unblock = ModeOf(mode) == Mode::Unblock;  // else ESCAPE
    const ModeInfo& info = *FindMode(unblock ? Mode::Unblock : Mode::Escape);
    const size_t cells = static_cast<size_t>(info.rows * info.cols);
    std::optional<HintMap> parsed = ParseHintMap(map, cells, &out.error);
    if (!parsed) return out;
    // These checks do not return at once: a later one overwrites the message of an earlier one,
    // and the return comes after all of them. This one also guards the use of groups[0] further
    // down.
    if (unblock && parsed->groups.empty()) out.error = "map has no horizontal-block group";
    // 'S' is the 19th letter counted from 'A'.
    if (unblock && parsed->highest > 'S') out.error = "map has more than 19 movable blocks";
    for (const std::string& group : parsed->groups)
        if (!unblock && group.find('|') != std::string::npos)
            out.error = "map group holds the empty-cell mark";
    if (!out.error.empty()) return out;
    const int cols = info.cols;
    // The blocks the map stands for: letters in order, then one obstacle per other mark.
    std::vector<std::vector<Cell>> cellLists;
    std::vector<BlockData> blocks;
    std::string marks;
    // Every letter up to the highest gets a place, so position equals letter order. With highest
    // 'C' and an obstacle '1', marks is "ABC1": 'B' gets index 1, and '1' at position 3 gets index
    // -1.
    for (char c = 'A'; c <= parsed->highest; ++c) marks += c;
    for (char c : parsed->cells)
        if (c != '|' && marks.find(c) == std::string::npos) marks += c;
    cellLists.resize(marks.size());
    for (size_t i = 0; i < parsed->cells.size(); ++i) {
        const size_t k = marks.find(parsed->cells[i]);
        // Empty cells are not in marks and drop out here. With 6 columns, position 14 becomes row
        // 2, column 2.
        if (k != std::string::npos) cellLists[k].push_back(Cell(int(i) / cols, int(i) % cols));
    }
    for (size_t k = 0; k < marks.size(); ++k) {
        BlockData b;
        const bool letter = marks[k] >= 'A' && marks[k] <= parsed->highest;
        b.index = letter ? int(k) : -1;
        b.prefabIndex = letter ? (k == 0 ? 0 : 1) : 10;
        // Only a letter missing from the map's first group is vertical, and only in UNBLOCK;
        // obstacles and all ESCAPE blocks are marked horizontal.
        b.dir = unblock && letter && parsed->groups[0].find(marks[k]) == std::string::npos
                    ? BlockOrientation::Vertical
                    : BlockOrientation::Horizontal;
        b.length = int(cellLists[k].size());
        // Points into cellLists, which already has its final size; growing it from here on could
        // leave earlier blocks with dangling pointers.
        b.occupa = &cellLists[k];
        // Through uint8_t first, so that a char above 127 is not sign-extended where char is
        // signed.
        b.hrRoadSign = char16_t(uint8_t(marks[k]));
        blocks.push_back(b);
    }
    if (kind == SolverKind::State) return RunState(blocks);

    const Clock::time_point began = Clock::now();
    // Stays empty when the solver cannot scan the map, which then counts as not solved.
    std::vector<std::string> path;
    if (unblock) {
        UnBlockHR solver;
        if (solver.Scan(map)) path = solver.GetBestStepPrecess();
    } else {
        HuarongRoad solver(true);
        if (solver.Scan(map)) path = solver.GetBestStepPrecess();
    }
    out.steps = SlidingHints::GetSln(blocks, path, cols);
    out.ms = MsSince(began);
    out.solved = !path.empty();
    out.moves = int(out.steps.size());
    return out;
}
