#pragma once
// How the climb makes and changes UNBLOCK block sets (see Climb.h).

#include <string>

#include "tools/levels/Climb.h"
#include "tools/levels/Rng.h"
#include "tools/levels/StageFacts.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

struct UnblockOptions {
    int minBlocks = 4;  // movable blocks besides the escape block, at the start of a climb
    int maxBlocks = 13;
    int wallPercent = 25;  // climbs that may place walls
    int maxWalls = 3;
    size_t stateLimit = 15000;
    int peakFloor = 30;   // hard components also give their other peaks this long
    size_t wideLimit = 300000;  // clusters the picker still measures whole
    size_t maxPeaks = 8;  // larger components are skipped: they are open, easy boards
};

class UnblockMode {
public:
    using Board = UnblockBoard;
    explicit UnblockMode(UnblockOptions options = {}) : options_(options) {}

    Board RandomBoard(Rng& rng) const;
    Board Mutate(const Board& board, Rng& rng) const;
    Scored<Board> Evaluate(const Board& board) const;
    int Solve(const Board& board) const;
    Scored<Board> Hardest(const Board& board) const;
    StageFacts Facts(const Board& board) const;
    std::string Key(const Board& board) const { return board.Key(); }

private:
    bool AddBlock(Board& board, Rng& rng) const;
    bool AddWall(Board& board, Rng& rng) const;
    UnblockOptions options_;
};

}  // namespace levels
