// The hint glue of both sliding boards: their blocks to the solver's map and
// the solution back to steps. The mode picks the map's tail.
#include "core/Mode.h"
#include "core/SliderBoard.h"
#include "core/SlidingHints.h"

std::vector<HintStep> SliderBoard::Solver() {
    SolverInput input = SolverBlocks();
    const auto tail = mode() == Mode::Unblock ? SlidingHints::Tail::Unblock : SlidingHints::Tail::Escape;
    return SlidingHints::Solve(input.blocks, size.x, size.y, tail);
}

SliderBoard::SolverInput SliderBoard::SolverBlocks() const {
    SolverInput input;
    input.cells.reserve(sliders.size() + obstacles.size());  // the blocks point into it: no reallocation
    for (const std::vector<DirSlider*>* list : {&sliders, &obstacles})
        for (const DirSlider* s : *list) {
            if (!s) continue;
            input.cells.push_back(CellsOf(*s));
            BlockData data;
            data.index = s->index();
            data.prefabIndex = s->prefabIndex;
            data.length = s->length;
            data.dir = s->dir;
            data.occupa = &input.cells.back();
            input.blocks.push_back(data);
        }
    return input;
}

std::vector<HintStep> SliderBoard::GetSln(const std::vector<BlockData>& blocks,
                                          const std::vector<std::string>& allNodes) const {
    return SlidingHints::GetSln(blocks, allNodes, size.y);
}
