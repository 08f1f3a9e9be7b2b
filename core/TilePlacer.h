#pragma once
// Brings a line's tiles home by rule rather than by search: each tile is
// walked home along a shortest way round the tiles already placed, the gap
// fetched in front of it at every move without touching the tile or them.
// The last two tiles of a row (or column) go home together by the corner
// manoeuvre: the one before the last into the line's corner, then the last
// and the gap into the 3 x 3 square at the corner, where a breadth-first
// search over the two tiles' and the gap's cells turns both home. The
// answers are long but it cannot fail, so the large-board search falls back
// on it when a phase's bounded search gives up.
//
// Scratch space is sized once for the board; a placement allocates nothing.

#include <cstdint>
#include <vector>

#include "core/TileCells.h"

class TilePlacer {
public:
    explicit TilePlacer(int n);

    // Brings `tiles` (cell + 1 each, in the line's order) home on `board`
    // (cell -> tile, row by row, 0 the gap) without moving any tile on a
    // cell where `walls` is set, appending the moved tiles to `steps`.
    // False (board and steps as far as they got) only when the free part
    // of the board is too narrow to turn tiles round in.
    bool Place(std::vector<uint8_t>& board, const std::vector<uint8_t>& tiles,
               const std::vector<uint8_t>& walls, std::vector<int>& steps);

private:
    bool MoveTile(std::vector<uint8_t>& board, int from, int to, std::vector<int>& steps);
    bool MoveGap(std::vector<uint8_t>& board, int to, int keep, std::vector<int>& steps);
    // A shortest way from `from` to `to` over cells neither fixed nor
    // `avoid`, into way_ (from first); false when there is none.
    bool FindWay(int from, int to, int avoid);
    static int GapOf(const std::vector<uint8_t>& board);
    int SquareIndex(int cell, int last, int along, int across) const;
    bool InSquare(int cell, int last, int along, int across) const { return SquareIndex(cell, last, along, across) >= 0; }
    bool TurnCorner(std::vector<uint8_t>& board, int before, int last, int along, int across, std::vector<int>& steps);

    int n_;
    TileCells cells_;
    std::vector<uint8_t> fixed_;
    std::vector<int> from_, queue_, way_, tileWay_;
    std::vector<int> cornerFrom_, cornerQueue_;  // one slot per (tile, tile, gap) in the corner square
};
