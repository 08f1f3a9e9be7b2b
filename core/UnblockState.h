#pragma once
// The UNBLOCK board as a value: the blocks of a stage on the 6 x 6 grid, with
// the rules of a move. A horizontal block slides along its row, any other
// block along its column, as far as no other block stands in the way;
// obstacles never move. The stage is won when the escape block (block 0)
// stands with its top-left cell on the exit cell. No scene, no play context:
// the play board, the solvers, the tools and the benchmarks all decide moves
// here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/MoveOutcome.h"

struct UnblockBlock {
    BlockOrientation dir = BlockOrientation::Horizontal;  // None moves (and lies) as Vertical
    int row = 0, col = 0;                                 // the top-left cell
    int length = 1;
    bool obstacle = false;

    bool Horizontal() const { return dir == BlockOrientation::Horizontal; }
    // The row for a horizontal block, the column for any other: what a slide changes.
    int Lead() const { return Horizontal() ? col : row; }
    bool operator==(const UnblockBlock&) const = default;
};

// One slide: block `block` moves so that its lead (column, or row) becomes `to`.
struct UnblockMove {
    int block = 0;
    int to = 0;
    bool operator==(const UnblockMove&) const = default;
};

class UnblockState {
public:
    static constexpr int Width = 6, Height = 6;

    UnblockState() = default;
    // Blocks off the grid or on top of each other are kept as given; the
    // moves treat every cell a block covers as taken.
    explicit UnblockState(std::vector<UnblockBlock> blocks);

    const std::vector<UnblockBlock>& Blocks() const { return blocks_; }

    // Every slide the rules allow, block by block in order: a horizontal
    // block's rightward slides (nearest first), then its leftward ones; any
    // other block's upward, then downward slides. A direction ends at the
    // first taken cell.
    std::vector<UnblockMove> Moves() const;
    // The same slides in the same order, handed to visit(move) one by one
    // with no list built: for searches that expand many states.
    template <class Visit>
    void ForEachMove(Visit&& visit) const;
    // The free cells beside block `index` along its line: toward smaller
    // (left / up) and larger (right / down) leads, by the slide rule of
    // UnblockLine.h. A block not wholly on the grid reaches nothing.
    struct Reach {
        int back = 0, ahead = 0;
    };
    Reach ReachOf(int index) const;

    // Slides the block when the rules allow it (a movable block, a new lead on
    // the grid, every cell on the way free); refused otherwise, the state as it was.
    MoveOutcome Apply(const UnblockMove& move);
    // The escape block stands on the exit cell.
    bool Won() const;

    // Puts every block at the lead given for it (leads[i] for block i; its
    // row, or column, stays) and works out the cells taken again. No rule is
    // checked: this is how a search puts back a state it stored as leads.
    void SetLeads(const int* leads);

    bool operator==(const UnblockState& o) const { return blocks_ == o.blocks_; }
    size_t Hash() const;

    // The state of a stage's blocks (movable blocks then obstacles, the escape
    // block first): blocks of prefabIndex above 9 are obstacles. Nullopt, with
    // a reason, when a block is empty, not a straight line or off the grid.
    static std::optional<UnblockState> FromBlocks(const std::vector<BlockData>& blocks,
                                                  std::string* error = nullptr);

private:
    static uint64_t CellsOf(const UnblockBlock& b);  // a bit per covered cell on the grid, row by row

    std::vector<UnblockBlock> blocks_;  // the first block is the one that must escape
    uint64_t taken_ = 0;                // the union of every block's cells
};

template <class Visit>
void UnblockState::ForEachMove(Visit&& visit) const {
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const UnblockBlock& b = blocks_[i];
        if (b.obstacle) continue;
        const Reach reach = ReachOf(int(i));
        const int lead = b.Lead();
        if (b.Horizontal()) {
            for (int k = 1; k <= reach.ahead; ++k) visit(UnblockMove{int(i), lead + k});
            for (int k = 1; k <= reach.back; ++k) visit(UnblockMove{int(i), lead - k});
        } else {
            for (int k = 1; k <= reach.back; ++k) visit(UnblockMove{int(i), lead - k});
            for (int k = 1; k <= reach.ahead; ++k) visit(UnblockMove{int(i), lead + k});
        }
    }
}

struct UnblockStateHash {
    size_t operator()(const UnblockState& s) const { return s.Hash(); }
};

// Text form for tests and the tools: six rows of six characters, '.' empty,
// 'A' the first block, then 'B', 'C'... in block order, '#' obstacles.
std::string ToText(const UnblockState& state);
