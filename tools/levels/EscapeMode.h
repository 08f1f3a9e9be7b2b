#pragma once
// How the climb makes and changes ESCAPE block sets (see Climb.h). The block
// kinds are the mode-2 templates: kind 0 the escape block, then the movable
// templates, then the obstacles.

#include <string>

#include "core/BlockTemplate.h"
#include "tools/levels/Climb.h"
#include "tools/levels/EscapeBoard.h"
#include "tools/levels/Rng.h"
#include "tools/levels/StageFacts.h"

namespace levels {

// The kinds of the mode-2 templates, in the order above.
EscapeShapes EscapeShapesFrom(const BlockTemplateSet& templates);

struct EscapeOptions {
    int minFill = 11;  // cells covered at the start of a climb, the escape block's four included
    int maxFill = 18;  // at least two cells stay free
    int wallPercent = 15;
    int maxWalls = 2;
    size_t stateLimit = 60000;
    int peakFloor = 60;
    size_t wideLimit = 300000;  // clusters the picker still measures whole
    size_t maxPeaks = 8;
};

class EscapeMode {
public:
    using Board = EscapeBoard;
    EscapeMode(EscapeShapes shapes, EscapeOptions options = {});

    Board RandomBoard(Rng& rng) const;
    Board Mutate(const Board& board, Rng& rng) const;
    Scored<Board> Evaluate(const Board& board) const;
    int Solve(const Board& board) const;
    Scored<Board> Hardest(const Board& board) const;
    StageFacts Facts(const Board& board) const;
    std::string Key(const Board& board) const { return board.Key(shapes_); }
    const EscapeShapes& shapes() const { return shapes_; }

private:
    int RandomMovableKind(Rng& rng) const;
    bool AddPiece(Board& board, int kind, Rng& rng) const;
    int Fill(const Board& board) const;
    int Walls(const Board& board) const;

    EscapeShapes shapes_;
    EscapeOptions options_;
    std::vector<int> weights_;  // draw weight of each kind; 0 for the escape block and obstacles
    int wallKind_ = -1;
};

}  // namespace levels
