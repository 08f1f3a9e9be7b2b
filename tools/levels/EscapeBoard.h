#pragma once
// An ESCAPE position as the generator works on it: blocks of fixed shapes on
// the 5 x 4 grid, moving one cell at a time in four directions, and fixed
// walls. Cells are numbered row * 4 + column; a block's anchor is the cell of
// its shape's (0, 0), which every template shape contains.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace levels {

inline constexpr int kEscapeRows = 5;
inline constexpr int kEscapeCols = 4;
inline constexpr int kEscapeCells = kEscapeRows * kEscapeCols;
inline constexpr int kEscapeSolvedAnchor = 3 * kEscapeCols + 1;  // the escape block at row 3, column 1
inline constexpr int kEscapeMaxPieces = 12;

// One block kind: a template of mode 2. Kind 0 is always the 2 x 2 escape block.
struct EscapeShape {
    int prefabIndex = 0;
    std::vector<eng::Cell> cells;  // (row, column) offsets from the anchor
    bool fixed = false;            // an obstacle: never moves
    std::string name;
    int length = 1;  // the template's length, written to the stage records
};

using EscapeShapes = std::vector<EscapeShape>;

struct EscapePiece {
    int kind = 0;    // index into the shape table
    int anchor = 0;  // cell of the shape's (0, 0)
    bool operator==(const EscapePiece&) const = default;
};

// The cells of `kind` placed at `anchor`, or 0 when a cell would leave the grid.
uint32_t EscapeMask(const EscapeShapes& shapes, int kind, int anchor);

// The same cells mirrored left to right.
uint32_t EscapeMirrorMask(uint32_t mask);

struct EscapeBoard {
    std::vector<EscapePiece> pieces;  // pieces[0] is the escape block

    uint32_t Occupancy(const EscapeShapes& shapes) const;
    bool Fits(const EscapeShapes& shapes) const;
    // The same text for boards with the same kinds on the same cells, and for a
    // board and its left-right mirror.
    std::string Key(const EscapeShapes& shapes) const;
    EscapeBoard Without(size_t piece) const;
    size_t BlockCount() const { return pieces.size(); }
    std::string Picture(const EscapeShapes& shapes) const;
};

}  // namespace levels
