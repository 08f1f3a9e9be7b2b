// Saved sliding-block stages from anywhere: any bytes go through the save
// reader and, when read, are placed on a fixed UNBLOCK and ESCAPE stage.
// Besides not crashing, a placed save must give a stage whose blocks all lie
// on the board without sharing a cell, and an accepted save must read back
// the same after being written again.
//
// The reader is play/'s, but it needs nothing above core/ and engine/base,
// which the fuzz build instruments, so its one source file is compiled here.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "play/SlidingSave.cpp"

namespace {

Level Unblock() {
    return Level({SliderData::Straight(0, BlockOrientation::Horizontal, {2, 0}, 2),
                  SliderData::Straight(1, BlockOrientation::Vertical, {1, 3}, 2)},
                 {SliderData::Straight(10, BlockOrientation::None, {5, 5}, 1)});
}

Level Escape() {
    return Level({SliderData::Over(0, BlockOrientation::Horizontal, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}),
                  SliderData::Over(1, BlockOrientation::Horizontal, {{2, 1}})},
                 {});
}

void CheckPlaced(const Level& placed, Cell size) {
    std::set<std::pair<int, int>> cells;
    for (const auto* list : {&placed.sliders, &placed.obstacles})
        for (const SliderData& b : *list)
            for (const Cell& c : b.occupa) {
                if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) std::abort();
                if (!cells.insert({c.x, c.y}).second) std::abort();
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::SetLogLevel(eng::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string why;
    const auto save = ReadSlidingSave(std::string(reinterpret_cast<const char*>(data), size), why);
    if (!save) return 0;
    const auto again = ReadSlidingSave(WriteSlidingSave(*save), why);
    if (!again || again->blocks != save->blocks || again->undo != save->undo || again->moves != save->moves)
        std::abort();
    static const Level unblock = Unblock(), escape = Escape();
    static const std::pair<Mode, const Level*> stages[] = {{Mode::Unblock, &unblock},
                                                           {Mode::Escape, &escape}};
    for (const auto& [mode, stage] : stages) {
        const ModeInfo& info = *FindMode(mode);
        SlidingSave s = *save;
        s.stageHash = StageHash(*stage);  // let the placing rules, not the fingerprint, decide
        if (auto placed = PlaceSavedBlocks(*stage, Number(mode), s, why))
            CheckPlaced(*placed, Cell(info.rows, info.cols));
    }
    return 0;
}
