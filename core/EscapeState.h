#pragma once
// The ESCAPE board as a value: the blocks of a stage on the 5 x 4 grid, with
// the rules of a move. A movable block steps one cell up, down, left or right
// into free cells of the board; obstacles never move. The stage is won when
// the escape block (block 0) stands with its top-left cell on the exit cell.
// No scene, no play context: the play board and the tools decide moves here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/MoveOutcome.h"

struct EscapeBlock {
    std::vector<Cell> cells;  // (row, column)
    int prefabIndex = 0;      // the kind; above 9 an obstacle
    bool obstacle = false;

    // The smallest row and the smallest column of the cells.
    Cell TopLeft() const;
    bool operator==(const EscapeBlock&) const = default;
};

// One step: block `block` moves by `step`, one of (-1, 0), (1, 0), (0, -1), (0, 1).
struct EscapeMove {
    int block = 0;
    Cell step;
    bool operator==(const EscapeMove&) const = default;
};

class EscapeState {
public:
    static constexpr int Rows = 5, Cols = 4;

    EscapeState() = default;
    explicit EscapeState(std::vector<EscapeBlock> blocks) : blocks_(std::move(blocks)) {}

    const std::vector<EscapeBlock>& Blocks() const { return blocks_; }

    // Every step the rules allow (EscapeSteps.h), block by block in order,
    // each block's steps up, down, left, right.
    std::vector<EscapeMove> Moves() const;
    // Whether block `index` could step by `step` now.
    bool Allows(const EscapeMove& move) const;

    // Steps the block when the rules allow it (a movable block, a one-cell
    // step, every cell it lands on on the board and free of other blocks);
    // refused otherwise, the state as it was.
    MoveOutcome Apply(const EscapeMove& move);
    // The escape block stands on the exit cell.
    bool Won() const;

    bool operator==(const EscapeState&) const = default;

    // The state of a stage's blocks (movable blocks then obstacles, the escape
    // block first): blocks of prefabIndex above 9 are obstacles. Nullopt, with
    // a reason, when a block has no cells or a cell off the grid.
    static std::optional<EscapeState> FromBlocks(const std::vector<BlockData>& blocks,
                                                 std::string* error = nullptr);

private:
    uint32_t OthersThan(int index) const;  // the cells of every other block on the board, as bits
    bool Allows(const EscapeMove& move, uint32_t others) const;

    std::vector<EscapeBlock> blocks_;  // the first block is the one that must escape
};
