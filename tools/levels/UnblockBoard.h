#pragma once
// An UNBLOCK position as the generator works on it: straight blocks on the
// 6 x 6 grid, each sliding along its own line, and fixed single-cell walls.
// Cells are numbered row * 6 + column.

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kUnblockSize = 6;
inline constexpr int kUnblockExitRow = 2;
inline constexpr int kUnblockSolvedPos = 4;  // the escape block's first column when it wins
inline constexpr int kUnblockMaxPieces = 20;

struct UnblockPiece {
    bool vertical = false;
    int length = 2;
    int line = 0;  // the row of a horizontal block, the column of a vertical one
    int pos = 0;   // the first column of a horizontal block, the first row of a vertical one

    int Cell(int k) const {
        return vertical ? (pos + k) * kUnblockSize + line : line * kUnblockSize + pos + k;
    }
    uint64_t Mask() const;
    bool operator==(const UnblockPiece&) const = default;
};

struct UnblockBoard {
    std::vector<UnblockPiece> pieces;  // pieces[0] is the escape block: horizontal, 2 cells, row 2
    std::vector<int> walls;            // fixed cells
    bool operator==(const UnblockBoard&) const = default;

    uint64_t Occupancy() const;
    // The same text for the same blocks on the same cells, whatever their order.
    std::string Key() const;
    // The same text for every position of one block set: the blocks' lines,
    // lengths and orientations and the walls, not where the blocks stand.
    std::string SetKey() const;
    // Whether every block lies inside the grid and no two share a cell.
    bool Fits() const;
    UnblockBoard Without(size_t piece) const;
    // Blocks after the escape block sorted by orientation, line and place: an
    // order that no move changes (blocks on one line never pass each other), so
    // the positions of one cluster are numbered alike whatever its start.
    void CanonicalOrder();  // index into pieces, then into walls
    size_t BlockCount() const { return pieces.size() + walls.size(); }
    // Rows of '.', letters (escape 'A') and '#', for logs and tests.
    std::string Picture() const;
};

}  // namespace levels
