/*
 * Keeps a board as a block list plus a bit mask of taken cells, and decides slides from the two.
 * Construction, SetLeads and Apply each bring the mask in step with the blocks. ReachOf reads that
 * mask, and both the move list and Apply rest on ReachOf, so a listed move is one that Apply
 * accepts. FromBlocks checks stage data before it builds a state.
 */
#include "core/UnblockState.h"

#include <algorithm>
#include <bit>

#include "core/Mode.h"
#include "core/UnblockLine.h"

namespace {

// Here x is the row and y the column, as in the stage's cells.
const Cell kExitCell = FindMode(Mode::Unblock)->exitCell;

}  // namespace

UnblockState::UnblockState(std::vector<UnblockBlock> blocks) : blocks_(std::move(blocks)) {
    for (const UnblockBlock& b : blocks_) taken_ |= CellsOf(b);
}

// Cells off the grid are dropped. A horizontal block of length 2 at row 2, column 3 sets bits 15
// and 16.
uint64_t UnblockState::CellsOf(const UnblockBlock& b) {
    uint64_t cells = 0;
    for (int k = 0; k < b.length; ++k) {
        const int r = b.row + (b.Horizontal() ? 0 : k), c = b.col + (b.Horizontal() ? k : 0);
        if (r >= 0 && r < Height && c >= 0 && c < Width) cells |= uint64_t(1) << (r * Width + c);
    }
    return cells;
}

UnblockState::Reach UnblockState::ReachOf(int index) const {
    if (index < 0 || index >= int(blocks_.size())) return {};
    const UnblockBlock& b = blocks_[size_t(index)];
    const uint64_t cells = CellsOf(b);
    // A block that does not stand wholly on the grid has no line to slide along.
    if (b.length < 1 || std::popcount(cells) != b.length) return {};
    // Edge stops the count at the border of the grid. The block's own bits may stay in, as it has
    // no gap.
    const uint64_t occupied = taken_ | UnblockLine::Edge;
    return {UnblockLine::Reach(b.Horizontal(), UnblockLine::Back, cells, occupied),
            UnblockLine::Reach(b.Horizontal(), UnblockLine::Ahead, cells, occupied)};
}

std::vector<UnblockMove> UnblockState::Moves() const {
    std::vector<UnblockMove> moves;
    // Only a guess at the size: a block of length 2 has at most four slides, a one-cell block up
    // to five.
    moves.reserve(4 * blocks_.size());
    ForEachMove([&](const UnblockMove& m) { moves.push_back(m); });
    return moves;
}

// Reads one lead for each block, obstacles included, so the array must be at least that long.
void UnblockState::SetLeads(const int* leads) {
    taken_ = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        UnblockBlock& b = blocks_[i];
        (b.Horizontal() ? b.col : b.row) = leads[i];
        taken_ |= CellsOf(b);
    }
}

MoveOutcome UnblockState::Apply(const UnblockMove& move) {
    if (move.block < 0 || move.block >= int(blocks_.size())) return MoveOutcome::Refused;
    UnblockBlock& b = blocks_[size_t(move.block)];
    if (b.obstacle || move.to == b.Lead()) return MoveOutcome::Refused;
    const Reach reach = ReachOf(move.block);
    // With lead 2, back 1 and ahead 2, targets 1 to 4 pass.
    if (move.to < b.Lead() - reach.back || move.to > b.Lead() + reach.ahead) return MoveOutcome::Refused;
    // Must come before the lead changes: CellsOf reads the lead, so the old cells could not be
    // found afterwards.
    taken_ &= ~CellsOf(b);
    (b.Horizontal() ? b.col : b.row) = move.to;
    taken_ |= CellsOf(b);
    return Won() ? MoveOutcome::Won : MoveOutcome::Moved;
}

bool UnblockState::Won() const {
    return !blocks_.empty() && blocks_[0].row == kExitCell.x && blocks_[0].col == kExitCell.y;
}

// Hashes positions only, in block order. States that differ just in direction or length collide,
// and operator== tells them apart.
size_t UnblockState::Hash() const {
    size_t h = 0xcbf29ce484222325ull;
    for (const UnblockBlock& b : blocks_) h = (h ^ size_t(b.row * 8 + b.col)) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

// Stops at the first bad block; the error text is written only on failure, and only when a string
// was passed.
std::optional<UnblockState> UnblockState::FromBlocks(const std::vector<BlockData>& blocks, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<UnblockState> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::vector<UnblockBlock> out;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockData& b = blocks[i];
        const std::string name = "block " + std::to_string(i);
        if (!b.occupa || b.occupa->empty()) return fail(name + " has no cells");
        const std::vector<Cell>& cells = *b.occupa;
        int r0 = 99, c0 = 99, r1 = -1, c1 = -1;
        for (const Cell& c : cells) {
            if (c.x < 0 || c.x >= Height || c.y < 0 || c.y >= Width)
                return fail(name + " has a cell off the 6 x 6 grid");
            r0 = std::min(r0, c.x), r1 = std::max(r1, c.x), c0 = std::min(c0, c.y), c1 = std::max(c1, c.y);
        }
        const int count = int(cells.size());
        // The span must equal the number of cells: columns 1, 2 and 4 span 4 but hold 3 cells, so
        // they are refused.
        const bool row = r0 == r1 && c1 - c0 + 1 == count, column = c0 == c1 && r1 - r0 + 1 == count;
        if (!row && !column) return fail(name + " is not a straight line of cells");
        const bool obstacle = b.prefabIndex > 9;
        // A one-cell block keeps its own orientation; a longer one lies along its cells.
        BlockOrientation dir = b.dir;
        if (count > 1) dir = row ? BlockOrientation::Horizontal : BlockOrientation::Vertical;
        // Obstacles skip this check, and a block whose direction is neither of the two passes and
        // takes the one its cells show.
        if (!obstacle && count > 1 &&
            ((b.dir == BlockOrientation::Horizontal && !row) || (b.dir == BlockOrientation::Vertical && !column)))
            return fail(name + "'s cells do not lie along its orientation");
        out.push_back({dir, r0, c0, count, obstacle});
    }
    return UnblockState(std::move(out));
}

std::string ToText(const UnblockState& state) {
    const int W = UnblockState::Width, H = UnblockState::Height;
    // One run of 36 characters without line breaks; row r starts at r * 6. Where blocks overlap,
    // the later one shows.
    std::string text(size_t(W * H), '.');
    for (size_t i = 0; i < state.Blocks().size(); ++i) {
        const UnblockBlock& b = state.Blocks()[i];
        const char mark = b.obstacle ? '#' : char('A' + i);
        for (int k = 0; k < b.length; ++k) {
            const int r = b.row + (b.Horizontal() ? 0 : k), c = b.col + (b.Horizontal() ? k : 0);
            if (r >= 0 && r < H && c >= 0 && c < W) text[size_t(r * W + c)] = mark;
        }
    }
    return text;
}
