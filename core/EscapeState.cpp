#include "core/EscapeState.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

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

bool EscapeState::Allows(const EscapeMove& move) const {
    if (move.block < 0 || move.block >= int(blocks_.size())) return false;
    if (std::abs(move.step.x) + std::abs(move.step.y) != 1) return false;
    const EscapeBlock& b = blocks_[size_t(move.block)];
    if (b.obstacle || b.cells.empty()) return false;
    for (const Cell& c : b.cells) {
        const Cell to = c + move.step;
        if (to.x < 0 || to.x >= Rows || to.y < 0 || to.y >= Cols) return false;
        for (size_t i = 0; i < blocks_.size(); ++i) {
            if (int(i) == move.block) continue;
            const std::vector<Cell>& other = blocks_[i].cells;
            if (std::find(other.begin(), other.end(), to) != other.end()) return false;
        }
    }
    return true;
}

std::vector<EscapeMove> EscapeState::Moves() const {
    std::vector<EscapeMove> moves;
    for (size_t i = 0; i < blocks_.size(); ++i)
        for (Cell step : kSteps)
            if (Allows({int(i), step})) moves.push_back({int(i), step});
    return moves;
}

MoveOutcome EscapeState::Apply(const EscapeMove& move) {
    if (!Allows(move)) return MoveOutcome::Refused;
    for (Cell& c : blocks_[size_t(move.block)].cells) c += move.step;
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
