// M1Board's hint glue: its blocks to the solver's map and the solution back to steps.
#include "core/M1Board.h"
#include "core/SlidingHints.h"

std::vector<HintStep> M1Board::Solver() {
    std::vector<BlockData> blocks;
    // Movable blocks go in before the obstacles, so the escape block (block 0) leads the list;
    // null entries are skipped.
    for (const std::vector<DirSlider*>* list : {&sliders, &obstacles})
        for (DirSlider* s : *list)
            if (s) blocks.push_back(SliderToBlock(*s));
    return SlidingHints::Solve(blocks, size.x, size.y, SlidingHints::Tail::Unblock);
}

BlockData M1Board::SliderToBlock(DirSlider& slider) {
    BlockData data;
    data.index = slider.index();
    data.prefabIndex = slider.prefabIndex;
    data.length = slider.length;
    data.dir = slider.dir;
    // This stores the address of the slider's own occupa, so the record may only be used while
    // that slider exists.
    data.occupa = &slider.occupa;
    return data;
}

std::string M1Board::ToMap(std::vector<BlockData>& sliders, int row, int col) {
    return SlidingHints::ToMap(sliders, row, col, SlidingHints::Tail::Unblock);
}

std::vector<HintStep> M1Board::GetSln(const std::vector<BlockData>& blocks,
                                      const std::vector<std::string>& allNodes) const {
    // Cells here are (row, column), so size.y is the number of columns.
    return SlidingHints::GetSln(blocks, allNodes, size.y);
}
