/*
 * Decides which one-cell steps the ESCAPE blocks may take and carries them out. Moves and Apply
 * both go through the private Allows, which compares the cells a block would land on with a bit
 * mask of the other blocks. Apply changes cells only after that check, and FromBlocks keeps the
 * stage's order, so index 0 stays the escape block.
 */
#include "core/EscapeState.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/EscapeSteps.h"
#include "core/Mode.h"

namespace {

const Cell kExitCell = FindMode(Mode::Escape)->exitCell;
constexpr Cell kSteps[] = {Cell(-1, 0), Cell(1, 0), Cell(0, -1), Cell(0, 1)};

}  // namespace

Cell EscapeBlock::TopLeft() const {
    Cell top(INT_MAX, INT_MAX);
    for (const Cell& c : cells) top = Cell(std::min(top.x, c.x), std::min(top.y, c.y));
    return top;
}

namespace {

// The cells of `cells` that stand on the board, as bits.
uint32_t OnBoard(const std::vector<Cell>& cells) {
    uint32_t bits = 0;
    // Cell (2, 3) becomes bit 2 * 4 + 3 = 11; a cell off the board is dropped, as its bit could
    // name another cell.
    for (const Cell& c : cells)
        if (c.x >= 0 && c.x < EscapeState::Rows && c.y >= 0 && c.y < EscapeState::Cols)
            bits |= uint32_t(1) << (c.x * EscapeState::Cols + c.y);
    return bits;
}

}  // namespace

uint32_t EscapeState::OthersThan(int index) const {
    uint32_t bits = 0;
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (int(i) != index) bits |= OnBoard(blocks_[i].cells);
    return bits;
}

bool EscapeState::Allows(const EscapeMove& move, uint32_t others) const {
    if (move.block < 0 || move.block >= int(blocks_.size())) return false;
    // Exactly one cell in one direction: (0, 0) sums to 0 and (1, 1) to 2, so both are refused.
    if (std::abs(move.step.x) + std::abs(move.step.y) != 1) return false;
    const EscapeBlock& b = blocks_[size_t(move.block)];
    if (b.obstacle || b.cells.empty()) return false;
    const uint32_t landing = EscapeSteps::CellsAfter(b.cells, move.step);
    // `others` holds only the 20 board bits, so the overlap test alone would let Edge, bit 31,
    // through.
    return landing != EscapeSteps::Edge && (landing & others) == 0;
}

bool EscapeState::Allows(const EscapeMove& move) const {
    return Allows(move, OthersThan(move.block));
}

std::vector<EscapeMove> EscapeState::Moves() const {
    std::vector<EscapeMove> moves;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i].obstacle) continue;
        const uint32_t others = OthersThan(int(i));
        for (Cell step : kSteps)
            if (Allows({int(i), step}, others)) moves.push_back({int(i), step});
    }
    return moves;
}

MoveOutcome EscapeState::Apply(const EscapeMove& move) {
    if (!Allows(move)) return MoveOutcome::Refused;
    for (Cell& c : blocks_[size_t(move.block)].cells) c += move.step;
    // Won looks at the state after the step, whichever block moved.
    return Won() ? MoveOutcome::Won : MoveOutcome::Moved;
}

bool EscapeState::Won() const {
    return !blocks_.empty() && !blocks_[0].cells.empty() && blocks_[0].TopLeft() == kExitCell;
}

std::optional<EscapeState> EscapeState::FromBlocks(const std::vector<BlockData>& blocks, std::string* error) {
    std::vector<EscapeBlock> out;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockData& b = blocks[i];
        const std::string name = "block " + std::to_string(i);
        std::string why;
        if (!b.occupa || b.occupa->empty()) why = name + " has no cells";
        // A block without a list runs this loop zero times and keeps the reason set above.
        for (const Cell& c : b.occupa ? *b.occupa : std::vector<Cell>{})
            if (c.x < 0 || c.x >= Rows || c.y < 0 || c.y >= Cols) why = name + " has a cell off the 5 x 4 grid";
        if (!why.empty()) {
            if (error) *error = why;
            return std::nullopt;
        }
        out.push_back({*b.occupa, b.prefabIndex, b.prefabIndex > 9});
    }
    return EscapeState(std::move(out));
}
