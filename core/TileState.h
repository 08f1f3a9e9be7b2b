#pragma once
// The number-tile board as a value: the layout and its empty cell, with the
// rules of a move. A move names a tile in line with the empty cell; the tiles
// from the empty cell's neighbour up to it slide one cell toward the empty
// cell, which ends where the named tile was. The board is won when tiles
// 1 .. size*size - 1 stand in order row by row. Cells hold the column in x
// and the row in y. TileGrid (and through it M3Board) plays its moves here.

#include <vector>

#include "core/MoveOutcome.h"
#include "core/TileLayout.h"
#include "engine/base/Math.h"

// One tile of a line move: it leaves `from` for `to` (the old empty cell).
struct TileStep {
    int num = 0;
    eng::Cell from, to;
    bool operator==(const TileStep&) const = default;
};

struct TileState {
    TileLayout layout;  // the numbers, [row, column]
    eng::Cell empty;    // the empty cell

    // The layout with the empty cell found in it.
    static TileState Of(TileLayout layout);

    bool OnBoard(eng::Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < layout.size && c.y < layout.size; }
    // The cells a move may name: the empty cell's row left to right, then its
    // column top to bottom, the empty cell left out.
    std::vector<eng::Cell> Moves() const;
    // Slides the line up to `touched` when it is a tile in line with the empty
    // cell; refused otherwise, the state as it was. `steps`, when given, gets
    // the tiles that moved, nearest the old empty cell first.
    MoveOutcome Apply(eng::Cell touched, std::vector<TileStep>* steps = nullptr);
    // Tiles 1 .. size*size - 1 in order row by row; the bottom-right cell is not examined.
    bool Won() const;

    bool operator==(const TileState&) const = default;
};
