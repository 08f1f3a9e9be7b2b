/*
 * Makes random UNBLOCK boards, changes them one step at a time and measures them for the climb.
 * AddBlock and AddWall do the random placing for both RandomBoard and Mutate. Evaluate, Hardest
 * and Solve build an UnblockSpace from the board, pack the board into a start state and leave the
 * search to shared graph code; the first two decode the states it returns.
 */
#include "tools/levels/UnblockMode.h"

#include "tools/levels/StateGraph.h"
#include "tools/levels/UnblockSpace.h"

namespace levels {

namespace {

UnblockPiece RandomPiece(Rng& rng) {
    UnblockPiece p;
    p.vertical = rng.Chance(50);
    p.length = rng.Chance(25) ? 3 : 2;
    p.line = rng.Below(kUnblockSize);
    p.pos = rng.Between(0, kUnblockSize - p.length);
    return p;
}

}  // namespace

// A horizontal block in the exit row would wall the escape block in (or
// stand uselessly behind it), and so would a wall there.
bool UnblockMode::AddBlock(Board& board, Rng& rng) const {
    // The cap counts the escape block too. 20 blocks at 3 bits each take 60 bits, which fits a
    // packed 64-bit state, and UnblockSpace sizes its arrays by the same number.
    if (board.pieces.size() >= kUnblockMaxPieces) return false;
    for (int tries = 0; tries < 20; ++tries) {
        UnblockPiece p = RandomPiece(rng);
        if (!p.vertical && p.line == kUnblockExitRow) continue;
        if (p.Mask() & board.Occupancy()) continue;
        board.pieces.push_back(p);
        return true;
    }
    return false;
}

bool UnblockMode::AddWall(Board& board, Rng& rng) const {
    for (int tries = 0; tries < 20; ++tries) {
        int cell = rng.Below(kUnblockSize * kUnblockSize);
        if (cell / kUnblockSize == kUnblockExitRow || (board.Occupancy() >> cell & 1)) continue;
        board.walls.push_back(cell);
        return true;
    }
    return false;
}

UnblockBoard UnblockMode::RandomBoard(Rng& rng) const {
    Board b;
    // Positions 0 to 3 leave out kUnblockSolvedPos, so a new board does not start solved.
    b.pieces.push_back({false, 2, kUnblockExitRow, rng.Between(0, 3)});
    int blocks = rng.Between(options_.minBlocks, options_.maxBlocks);
    // A failed AddBlock is ignored, so a crowded board can end up with fewer blocks than drawn.
    for (int i = 0; i < blocks; ++i) AddBlock(b, rng);
    if (rng.Chance(options_.wallPercent)) {
        int walls = rng.Between(1, options_.maxWalls);
        for (int i = 0; i < walls; ++i) AddWall(b, rng);
    }
    return b;
}

UnblockBoard UnblockMode::Mutate(const Board& board, Rng& rng) const {
    for (;;) {
        // Each try starts from a fresh copy, so a `continue` after a half-done change drops that
        // change whole.
        Board b = board;
        int op = rng.Below(100);
        // Leaves out the escape block, which the branches below skip by starting at index 1.
        // `pieces` must not be empty, or the subtraction wraps.
        size_t movable = b.pieces.size() - 1;
        // A roll whose guard fails passes down the chain: 70 with one movable block skips the
        // removal and slides that block instead.
        if (op < 35 && movable > 0) {  // move a block somewhere else
            size_t i = 1 + rng.Below(static_cast<int>(movable));
            b.pieces.erase(b.pieces.begin() + static_cast<long>(i));
            // The replacement is drawn afresh, so its orientation and length may differ from the
            // erased block's.
            if (!AddBlock(b, rng)) continue;
        } else if (op < 60) {
            if (!AddBlock(b, rng)) continue;
        } else if (op < 80 && movable > 1) {
            b.pieces.erase(b.pieces.begin() + 1 + rng.Below(static_cast<int>(movable)));
        } else if (op < 92 && movable > 0) {  // slide a block to another place on its line
            UnblockPiece& p = b.pieces[1 + rng.Below(static_cast<int>(movable))];
            // Taken before `pos` changes, so the block's old cells count as free. Only the landing
            // cells are tested, so the block may jump past others on its line.
            uint64_t others = b.Occupancy() & ~p.Mask();
            p.pos = rng.Between(0, kUnblockSize - p.length);
            if (p.Mask() & others) continue;
        } else if (!b.walls.empty() && rng.Chance(50)) {
            b.walls.erase(b.walls.begin() + rng.Below(static_cast<int>(b.walls.size())));
        } else if (static_cast<int>(b.walls.size()) < options_.maxWalls && !board.walls.empty()) {
            // Only climbs that started with walls keep adding them, so stages without walls stay common.
            if (!AddWall(b, rng)) continue;
        } else {
            continue;
        }
        return b;
    }
}

Scored<UnblockBoard> UnblockMode::Evaluate(const Board& board) const {
    UnblockSpace space(board);
    ComponentInfo info = AnalyseComponent(space, space.Encode(board), options_.stateLimit, options_.peakFloor,
                                          options_.maxPeaks);
    if (!info.complete || !info.solvable) return {};
    Scored<Board> s{info.maxDistance, space.Decode(info.farthest), {}};
    for (auto [length, state] : info.peaks) s.peaks.push_back({length, space.Decode(state), {}});
    return s;
}

Scored<UnblockBoard> UnblockMode::Hardest(const Board& board) const {
    UnblockSpace space(board);
    // Measures under wideLimit, 300000 by default against Evaluate's 15000, so clusters too large
    // for the climb can still be measured here.
    ComponentInfo info = AnalyseComponent(space, space.Encode(board), options_.wideLimit);
    if (!info.complete || !info.solvable) return {};
    return {info.maxDistance, space.Decode(info.farthest), {}};
}

StageFacts UnblockMode::Facts(const Board& board) const {
    return UnblockFacts(board, options_.wideLimit);
}

int UnblockMode::Solve(const Board& board) const {
    UnblockSpace space(board);
    return SolveLength(space, space.Encode(board));
}

}  // namespace levels
