// M2Board's hint glue: its blocks to the solver's map and the solution back to steps.
#include "core/M2Board.h"
#include "core/SlidingHints.h"

std::vector<HintStep> M2Board::Solver() {
    std::vector<BlockData> blocks;
    for (const std::vector<DirSlider*>* list : {&sliders, &obstacles})
        for (DirSlider* s : *list)
            if (s) blocks.push_back(SliderToBlock(*s));
    return SlidingHints::Solve(blocks, size.x, size.y, SlidingHints::Tail::Escape);
}

BlockData M2Board::SliderToBlock(DirSlider& slider) {
    BlockData data;
    data.index = slider.index();
    data.prefabIndex = slider.prefabIndex;
    data.length = slider.length;
    data.dir = slider.dir;
    data.occupa = &slider.occupa;
    return data;
}

std::string M2Board::ToMap(std::vector<BlockData>& sliders, int row, int col) {
    return SlidingHints::ToMap(sliders, row, col, SlidingHints::Tail::Escape);
}

std::vector<HintStep> M2Board::GetSln(const std::vector<BlockData>& blocks,
                                      const std::vector<std::string>& allNodes) const {
    return SlidingHints::GetSln(blocks, allNodes, size.y);
}
