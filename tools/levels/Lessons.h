#pragma once
// The first stages of tier 1 of each mode: one idea per stage, found by a
// small seeded search over boards made of just the blocks the idea needs. Each
// lesson names its blocks and what its stage must show; the search keeps the
// shortest board (its cluster's hardest position) with no filler block, no
// block that never moves and no idle wall. Stage 1, the tutorial, comes first.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/EscapeBoard.h"
#include "tools/levels/StageFacts.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

struct Lesson {
    std::string idea;  // what the stage teaches, for the generator's log
    int small = 0;     // UNBLOCK: cars; ESCAPE: single cells
    int large = 0;     // UNBLOCK: trucks; ESCAPE: tall blocks
    int wide = 0;      // ESCAPE: wide blocks
    int walls = 0;
    int minLength = 0, maxLength = 99;
    int minAway = 0;
    int minMust = 0;
    int tall3 = 0, wide3 = 0;  // ESCAPE: the long blocks, standing and lying
};

template <class Board>
struct LessonStage {
    std::string idea;
    Board board;
    StageFacts facts;
};

std::vector<LessonStage<UnblockBoard>> UnblockLessons(uint64_t seed, int threads);
std::vector<LessonStage<EscapeBoard>> EscapeLessons(const EscapeShapes& shapes, uint64_t seed, int threads);

}  // namespace levels
