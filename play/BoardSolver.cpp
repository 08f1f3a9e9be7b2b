/*
 * Copies the live blocks into plain records and hands them, with the board's size, to the solver.
 */
#include "play/BoardSolver.h"

#include "core/SlidingHints.h"

std::vector<HintStep> SolveBoard(SliderBoard& board) {
    std::vector<BlockData> blocks;
    blocks.reserve(board.sliders.size() + board.obstacles.size());
    auto add = [&blocks](DirSlider& s) {
        BlockData b;
        b.index = s.index();
        b.prefabIndex = s.prefabIndex;
        b.length = s.length;
        b.dir = s.dir;
        // Points at the block's own cells instead of copying them, so they must stay unchanged
        // until Solve returns.
        b.occupa = &s.occupa;
        blocks.push_back(b);
    };
    for (DirSlider* s : board.sliders) add(*s);
    for (DirSlider* s : board.obstacles) add(*s);
    if (blocks.empty()) return {};
    const auto tail = board.Model() == 1 ? SlidingHints::Tail::Unblock : SlidingHints::Tail::Escape;
    return SlidingHints::Solve(blocks, board.size.x, board.size.y, tail);
}
