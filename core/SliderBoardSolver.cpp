// The hint glue of both sliding boards: their blocks to the solver's map and
// the solution back to steps. The mode picks the map's tail.
#include "core/Mode.h"
#include "core/SliderBoard.h"
#include "core/SlidingHints.h"

std::vector<HintStep> SliderBoard::Solver() {
    std::vector<BlockData> blocks;
    for (const std::vector<DirSlider*>* list : {&sliders, &obstacles})
        for (DirSlider* s : *list)
            if (s) blocks.push_back(SliderToBlock(*s));
    const auto tail = mode() == Mode::Unblock ? SlidingHints::Tail::Unblock : SlidingHints::Tail::Escape;
    return SlidingHints::Solve(blocks, size.x, size.y, tail);
}

BlockData SliderBoard::SliderToBlock(DirSlider& slider) {
    BlockData data;
    data.index = slider.index();
    data.prefabIndex = slider.prefabIndex;
    data.length = slider.length;
    data.dir = slider.dir;
    data.occupa = &slider.occupa;
    return data;
}

std::vector<HintStep> SliderBoard::GetSln(const std::vector<BlockData>& blocks,
                                          const std::vector<std::string>& allNodes) const {
    return SlidingHints::GetSln(blocks, allNodes, size.y);
}
