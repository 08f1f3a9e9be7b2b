#pragma once
// The typed UNBLOCK board of the rush-hour state solver: blocks as values
// (orientation, top-left cell, length, obstacle flag) on a 6 x 6 grid with
// the exit on the right of row 2. Kept in a namespace of its own, apart from
// the play boards (whose base class is also a Board).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Level.h"

namespace rushhour {

using ::BlockOrientation;

class Block {
public:
    Block(BlockOrientation orientation, int row, int col, int length, bool isObstacle_)
        : _row(row), _col(col), _length(length), isObstacle(isObstacle_), _orientation(orientation) {}

    int Row() const { return _row; }
    int Column() const { return _col; }
    int Length() const { return _length; }
    BlockOrientation Orientation() const { return _orientation; }

    static bool IsInRange(int x, int start, int end) { return start <= x && x <= end; }
    // Whether the two blocks share a cell. A horizontal block covers its row
    // from Column() on; any other block its column from Row() on.
    bool Intersects(const Block& other) const;

    bool operator==(const Block&) const = default;
    size_t Hash() const;

private:
    int _row, _col, _length;

public:
    bool isObstacle;  // never moves

private:
    BlockOrientation _orientation;
};

class Board {
public:
    static constexpr int Width = 6, Height = 6, HoleRow = 2;

    Board() = default;
    explicit Board(std::vector<Block> blocks) : _blocks(std::move(blocks)) {}

    const std::vector<Block>& Blocks() const { return _blocks; }

    // Every board one slide of one movable block away, block by block in
    // order: a horizontal block's rightward slides (nearest first), then its
    // leftward ones; any other block's upward, then downward slides (it moves
    // as Vertical). A direction ends at the first blocked position.
    std::vector<Board> GetLegalMoves() const;

    bool operator==(const Board&) const = default;
    size_t Hash() const;  // XOR of the blocks' hashes

private:
    std::vector<Block> _blocks;  // the first block is the one that must escape
};

struct BoardHash {
    size_t operator()(const Board& b) const { return b.Hash(); }
};

// A copy of `arr` without element `idx`.
template <class T>
std::vector<T> ExceptElement(const std::vector<T>& arr, size_t idx) {
    std::vector<T> out;
    out.reserve(arr.size());
    for (size_t i = 0; i < arr.size(); ++i)
        if (i != idx) out.push_back(arr[i]);
    return out;
}

// A copy of `arr` with element `idx` replaced by `elem`.
template <class T>
std::vector<T> ReplaceElement(const std::vector<T>& arr, size_t idx, const T& elem) {
    std::vector<T> out = arr;
    out[idx] = elem;
    return out;
}

// start, start - 1, ..., start - count + 1.
std::vector<int> ReverseRange(int start, int count);

// The board of a stage's blocks (movable blocks then obstacles, the escape
// block first): blocks of prefabIndex above 9 are obstacles. Nullopt, with a
// reason, when a block is empty, not a straight line or off the grid.
std::optional<Board> FromBlocks(const std::vector<BlockData>& blocks, std::string* error = nullptr);

// Text form for tests and the tool: six rows of six characters, '.' empty,
// 'A' the first block, then 'B', 'C'... in block order, '#' obstacles.
std::string ToText(const Board& board);

}  // namespace rushhour
