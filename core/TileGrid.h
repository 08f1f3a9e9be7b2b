#pragma once
// The number-tile board of play, free of the engine: which tile stands in
// which cell, the empty cell, and the starting layout kept for a retry; its
// moves and its victory test are TileState's rules. Cells hold the column in x and the row in y, both
// from 0 at the top left. M3Board puts a scene node on every tile.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/TileLayout.h"
#include "core/TileRandom.h"
#include "core/TileState.h"
#include "engine/base/Math.h"

using eng::Cell;

// One tile of the starting layout.
struct SliderBackup {
    int num = 0;
    Cell coord;
    bool operator==(const SliderBackup&) const = default;
};
// JSON form in the saved game: {"num": 5, "coord": {"x": 0, "y": 0}}.
void to_json(nlohmann::json& j, const SliderBackup& b);
void from_json(const nlohmann::json& j, SliderBackup& b);

class TileGrid {
public:
    // A uniformly drawn solvable layout of length x length.
    static TileLayout RandomArr(int length, TileRandom& random);

    // Replaces every tile by those of `board` (a size x size layout) and
    // appends them to the starting layout in creation order, row by row.
    // Refused with a log line, nothing changed, unless `board` holds each of
    // 0 .. size*size - 1 once.
    bool CreateSlider(const TileLayout& board);

    // The cell is in the empty cell's column or row.
    bool Moveable(Cell c) const { return nullGrid.x == c.x || nullGrid.y == c.y; }

    // Slides the tiles from the empty cell's neighbour up to the touched cell one
    // cell toward the empty cell, nearest first; the empty cell ends at `touched`.
    // Returns the tile steps in that order (the touched tile last); nothing
    // moves when `touched` holds no tile or is not in line with the empty cell.
    std::vector<TileStep> ClickSlider(Cell touched);

    // Undoes a move whose empty cell before the move was `coord`; nothing moves
    // when no tile stands there.
    std::vector<TileStep> Undo(Cell coord) { return ClickSlider(coord); }

    // Tiles 1 .. size*size - 1 in order row by row; the bottom-right cell is not examined.
    bool CheckVictory() const;

    // Puts every tile back on its starting cell. Refused with a log line, the
    // board untouched, when the starting layout does not describe a full board.
    bool Retry();

    // The empty cell's neighbours on the board: left, right, above, below.
    std::vector<eng::Vec2> GetNullUDLR() const;

    // The tile number at the cell, 0 for the empty cell or a cell off the board.
    int GetNumByCoord(Cell coord) const;
    bool InBoard(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < size && c.y < size; }

    // Logs "有解" when the current layout is solvable, "不可解" otherwise.
    bool Solve() const;

    int size = 0;
    bool isV = false;   // when set the victory test passes at once; nothing in the game sets it
    TileLayout layout;  // the numbers now, [row, column]
    Cell nullGrid;
    std::vector<SliderBackup> sliderBackups;  // the starting layout, one entry per tile
    Cell nullGridBackup;
};
