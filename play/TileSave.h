#pragma once
// The text of a saved number-tile game, as kept under "NPuzzleGameSave" + tier
// and "EveryDayNPuzzleGameSave". Five pieces joined by "-":
//   0 cells      the tile of every cell row by row, two digits each, "00" empty
//   1 clock      the clock in seconds, plain decimal
//   2 moves      per undo entry, oldest first, the empty cell before the move:
//                column and row, two digits each; empty when there are none
//   3 start      the starting layout as {"ItemList":[{"num":..,"coord":{..}},..]}
//   4 start gap  the empty cell of the starting layout, "column,row"
// e.g. 040103000206070508-12.5-0002-{"ItemList":[...]}-0,2
//
// The clock is written in fixed notation with the shortest digits that read
// back to the same float, so it never holds an exponent ("1e-05" would add a
// "-" and split the save) nor a locale's decimal comma.
//
// Reading checks everything a damaged or hand-edited save can get wrong and
// refuses it with a reason: the piece count, the cell digits and that they form
// a solvable layout of the board's size, the clock, the move digits, the start
// layout, and that undoing every recorded move from the saved cells leads
// exactly to the start layout.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TileGrid.h"
#include "core/TileLayout.h"

struct TileSaveData {
    TileLayout cells;                 // the board now
    float timeSpend = 0;              // the clock, seconds
    std::vector<Cell> moves;          // undo entries, oldest first
    std::vector<SliderBackup> start;  // the starting layout, one entry per tile
    Cell startNull;                   // its empty cell
};

// The clock as the save writes it; NaN and infinities (never a clock value)
// are written as "0" with a log line.
std::string FormatClock(float seconds);
// A clock written by FormatClock, or any plain decimal >= 0; nullopt for an
// exponent, a sign, a comma, NaN, infinity or trailing text.
std::optional<float> ParseClock(std::string_view text);

std::string FormatTileSave(const TileSaveData& data);

// The save for a board of `size` tiles per side, or nullopt with the reason in
// *why (when given).
std::optional<TileSaveData> ParseTileSave(std::string_view text, int size, std::string* why = nullptr);
