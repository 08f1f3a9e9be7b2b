/*
 * Turns stage blocks into a value-type board and lists the boards one slide away. FromBlocks
 * checks the cells and reduces each block to orientation, top-left cell and length; GetLegalMoves
 * then builds new boards from it, using Intersects to find where a slide is blocked. Boards are
 * not changed by a move, and Hash agrees with equality so that they can serve as keys in hashed
 * containers.
 */
#include "core/RushHourBoard.h"

#include <algorithm>

namespace rushhour {

bool Block::Intersects(const Block& other) const {
    const bool h = _orientation == BlockOrientation::Horizontal;
    const bool oh = other._orientation == BlockOrientation::Horizontal;
    if (h && oh)
        return _row == other._row && _col <= other._col + other._length - 1 &&
               other._col <= _col + _length - 1;
    if (!h && !oh)
        return _col == other._col && _row <= other._row + other._length - 1 &&
               other._row <= _row + _length - 1;
    // Blocks that cross can share just one cell, the horizontal one's row at the vertical one's
    // column. Row 2, columns 0 to 1 against column 1, rows 1 to 3: 1 lies in 0..1 and 2 in 1..3,
    // so they meet.
    const Block& hor = h ? *this : other;
    const Block& ver = h ? other : *this;
    return IsInRange(ver._col, hor._col, hor._col + hor._length - 1) &&
           IsInRange(hor._row, ver._row, ver._row + ver._length - 1);
}

// Uses each field that equality compares, so equal blocks hash alike. The separate multipliers
// keep the same number in two fields from counting the same.
size_t Block::Hash() const {
    size_t h = size_t(_row) * 0x9e3779b97f4a7c15ull;
    h ^= (size_t(_col) + 0x51) * 0xc2b2ae3d27d4eb4full;
    h ^= (size_t(_length) + 0x1f3) * 0x165667b19e3779f9ull;
    h ^= (size_t(_orientation) * 2 + size_t(isObstacle) + 0x7b) * 0xd6e8feb86659fd93ull;
    return h ^ (h >> 29);
}

// XOR ignores block order while equality does not: the same blocks in another order share a hash
// but are different boards.
size_t Board::Hash() const {
    size_t h = 0;
    for (const Block& b : _blocks) h ^= b.Hash();
    return h;
}

std::vector<int> ReverseRange(int start, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(start - i);
    return out;
}

std::vector<Board> Board::GetLegalMoves() const {
    std::vector<Board> moves;
    for (size_t i = 0; i < _blocks.size(); ++i) {
        const Block& b = _blocks[i];
        if (b.isObstacle) continue;
        // The block itself is left out, or a one-step slide of a longer block would collide with
        // its own old cells.
        const std::vector<Block> others = ExceptElement(_blocks, i);
        auto tryAlong = [&](const std::vector<int>& candidates, bool horizontal) {
            for (int at : candidates) {
                const Block moved =
                    horizontal ? Block(BlockOrientation::Horizontal, b.Row(), at, b.Length(), false)
                               : Block(BlockOrientation::Vertical, at, b.Column(), b.Length(), false);
                if (std::any_of(others.begin(), others.end(),
                                [&](const Block& o) { return moved.Intersects(o); }))
                    return;
                // The moved block keeps its index, so the escape block stays first.
                moves.emplace_back(ReplaceElement(_blocks, i, moved));
            }
        };
        if (b.Orientation() == BlockOrientation::Horizontal) {
            std::vector<int> right;
            // The last start column still has room for the whole block: length 2 ends at column 4.
            for (int c = b.Column() + 1; c <= Width - b.Length(); ++c) right.push_back(c);
            tryAlong(right, true);
            // Column 3 gives 2, 1, 0; column 0 gives a count of 0 and so no candidates.
            tryAlong(ReverseRange(b.Column() - 1, b.Column()), true);
        } else {
            tryAlong(ReverseRange(b.Row() - 1, b.Row()), false);
            std::vector<int> down;
            for (int r = b.Row() + 1; r <= Height - b.Length(); ++r) down.push_back(r);
            tryAlong(down, false);
        }
    }
    return moves;
}

std::optional<Board> FromBlocks(const std::vector<BlockData>& blocks, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Board> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::vector<Block> out;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockData& b = blocks[i];
        const std::string name = "block " + std::to_string(i);
        if (!b.occupa || b.occupa->empty()) return fail(name + " has no cells");
        const std::vector<Cell>& cells = *b.occupa;
        // The start values lie outside the grid, so the first cell replaces all four. A cell's x
        // is its row and y its column.
        int r0 = 99, c0 = 99, r1 = -1, c1 = -1;
        for (const Cell& c : cells) {
            if (c.x < 0 || c.x >= Board::Height || c.y < 0 || c.y >= Board::Width)
                return fail(name + " has a cell off the 6 x 6 grid");
            r0 = std::min(r0, c.x), r1 = std::max(r1, c.x), c0 = std::min(c0, c.y), c1 = std::max(c1, c.y);
        }
        const int count = int(cells.size());
        // A gap makes the span longer than the count: columns 0, 1 and 3 span 4 with 3 cells and
        // are refused. A single cell counts as both row and column.
        const bool row = r0 == r1 && c1 - c0 + 1 == count, column = c0 == c1 && r1 - r0 + 1 == count;
        if (!row && !column) return fail(name + " is not a straight line of cells");
        const bool obstacle = b.prefabIndex > 9;
        // A one-cell block keeps its own orientation; a longer one lies along its cells.
        BlockOrientation dir = b.dir;
        if (count > 1) dir = row ? BlockOrientation::Horizontal : BlockOrientation::Vertical;
        // Only movable blocks of two or more cells must agree with their stored orientation; a
        // longer obstacle simply takes the direction of its cells.
        if (!obstacle && count > 1 &&
            ((b.dir == BlockOrientation::Horizontal && !row) ||
             (b.dir == BlockOrientation::Vertical && !column)))
            return fail(name + "'s cells do not lie along its orientation");
        out.emplace_back(dir, r0, c0, count, obstacle);
    }
    return Board(std::move(out));
}

std::string ToText(const Board& board) {
    std::string text(size_t(Board::Width * Board::Height), '.');
    for (size_t i = 0; i < board.Blocks().size(); ++i) {
        const Block& b = board.Blocks()[i];
        // The letter follows the index among all blocks, obstacles included.
        const char mark = b.isObstacle ? '#' : char('A' + i);
        for (int k = 0; k < b.Length(); ++k) {
            const int r = b.Row() + (b.Orientation() == BlockOrientation::Horizontal ? 0 : k);
            const int c = b.Column() + (b.Orientation() == BlockOrientation::Horizontal ? k : 0);
            // Cells past the right or bottom edge are left out, as a Board built directly has had
            // no grid check.
            if (r < Board::Height && c < Board::Width) text[size_t(r * Board::Width + c)] = mark;
        }
    }
    return text;
}

}  // namespace rushhour
