/*
 * Finds a shortest series of block slides by breadth-first search. Scan parses the map, splits it
 * into fixed cells and movable letters, and packs the letters' positions into one word. It then
 * expands level by level, with Move appending the new positions and their parents to two parallel
 * arrays. GetBestStepPrecess follows the parents back from the goal and turns each word into cells
 * again.
 */
#include "core/UnBlockHR.h"

#include <algorithm>

#include "core/HintMap.h"
#include "engine/base/Log.h"

namespace {
constexpr uint64_t kGoalCell = uint64_t(1) << 17;  // row 2, column 5

}  // namespace

bool UnBlockHR::Scan(std::string_view initMap) {
    std::string error;
    std::optional<HintMap> map = ParseHintMap(initMap, kCells, &error);
    if (map && map->groups.empty()) error = "map has no horizontal-block group";
    // More letters would not fit the key: 19 slots of 3 bits take 57 bits, and the moved letter
    // needs the rest.
    if (map && map->highest - 'A' + 1 > kMaxLetters) error = "map has more than 19 movable blocks";
    if (!map || !error.empty()) {
        eng::LogWarning("UnBlockHR: bad map \"" + std::string(initMap) + "\": " + error);
        return false;
    }
    // The first group decides direction: a letter found in hb becomes horizontal below, any other
    // vertical.
    hb.assign(map->groups[0].begin(), map->groups[0].end());
    if (map->groups.size() > 1) vb.assign(map->groups[1].begin(), map->groups[1].end());

    const int count = map->highest - 'A' + 1;
    letters_.clear();
    fixedCells_ = map->cells;
    uint64_t start = 0;
    // Gathers each letter's cells into a mask, blanks them in fixedCells_ and stores the letter's
    // lead in its slot. Slot k starts at bit 3k, so a lead of 4 for 'C' adds 4 << 6.
    for (int k = 0; k < count; ++k) {
        const char ch = char('A' + k);
        uint64_t cells = 0;
        for (int i = 0; i < kCells; ++i) {
            if (map->cells[i] != ch) continue;
            cells |= uint64_t(1) << i;
            fixedCells_[i] = '|';
        }
        letters_.emplace_back(std::find(hb.begin(), hb.end(), ch) != hb.end(), cells);
        start = WithPos(start, k, letters_.back().Lead());
    }
    // Built after the loop above has blanked the letters, so what is still not '|' blocks for the
    // whole search.
    fixedOcc_ = UnblockLine::Edge;
    for (int i = 0; i < kCells; ++i)
        if (fixedCells_[i] != '|') fixedOcc_ |= uint64_t(1) << i;

    history = VisitedSet<uint64_t>();
    states_.clear();
    parents_.clear();
    levelStart_.assign(1, 0);
    states_.push_back(start);
    parents_.push_back(0);
    // The start position counts as visited for every block.
    for (int k = 0; k < count; ++k) history.Insert(start, k);
    // Move tests for the goal only after a slide, so a start that is already solved has to be
    // caught here.
    if (letters_[0].Cells(PosOf(start, 0)) & kGoalCell) {
        index = 0;
        goal_ = 0;
        solved_ = true;
        return true;
    }

    size_t begin = 0;
    while (true) {
        // Fixed before the level is expanded: nodes appended from here on belong to the next
        // level.
        const size_t end = states_.size();
        levelStart_.push_back(uint32_t(end));
        for (size_t n = begin; n < end; ++n) {
            // A copy, not a reference: Move appends to states_, which may reallocate it.
            const uint64_t state = states_[n];
            const uint64_t occ = Occupancy(state);
            // Which (letter, direction) pairs can move at least one cell: bit
            // 2k + d, so walking the bits upwards is the search order (letters
            // 'A' up, horizontal Left then Right, others Up then Down). The
            // cells entered lie outside the letter, so the full occupancy serves.
            uint64_t free = 0;
            for (int k = 0; k < count; ++k) {
                const UnblockLine& letter = letters_[k];
                const int p = PosOf(state, k);
                free |= uint64_t(letter.CanStep(UnblockLine::Back, p, occ)) << (2 * k);
                free |= uint64_t(letter.CanStep(UnblockLine::Ahead, p, occ)) << (2 * k + 1);
            }
            // Clears the lowest set bit each round. Bit 5, for example, is letter 2 ('C') moving
            // Ahead.
            for (; free; free &= free - 1) {
                const int bit = __builtin_ctzll(free), k = bit >> 1;
                // Only letter k moves during the slide, so the cells of the others hold for its
                // whole length.
                const uint64_t others = occ & ~letters_[k].Cells(PosOf(state, k));
                if (Move(UnblockLine::Toward(bit & 1), state, others, k, uint32_t(n))) {
                    // The level being filled starts at end, so this is the goal's place within it.
                    index = int(goal_ - end);
                    solved_ = true;
                    return true;
                }
            }
        }
        // No position was added, so the search is exhausted; the entry pushed for this level is
        // taken back.
        if (states_.size() == end) {
            levelStart_.pop_back();
            return false;
        }
        begin = end;
    }
}

uint64_t UnBlockHR::Occupancy(uint64_t state) const {
    uint64_t occ = fixedOcc_;
    for (size_t k = 0; k < letters_.size(); ++k) occ |= letters_[k].Cells(PosOf(state, int(k)));
    return occ;
}

// Adds one node per cell of distance, all with the same parent, so a slide of three cells costs
// one move like a slide of one. The first step is taken unchecked; the caller has tested it with
// CanStep.
bool UnBlockHR::Move(UnblockLine::Toward d, uint64_t state, uint64_t others, int k, uint32_t parent) {
    const UnblockLine& letter = letters_[k];
    const int step = d == UnblockLine::Ahead ? 1 : -1;
    int p = PosOf(state, k);
    while (true) {
        const int q = p + step;
        // The key pairs the position with the moved letter, so the same position reached by moving
        // another letter is a node of its own.
        state = WithPos(state, k, q);
        // A visited key ends the slide: the longer slides are not generated from this parent.
        if (!history.Insert(state, k)) return false;
        states_.push_back(state);
        parents_.push_back(parent);
        if (k == 0 && (letter.Cells(q) & kGoalCell)) {
            goal_ = uint32_t(states_.size() - 1);
            return true;
        }
        p = q;
        // p is now the new lead, so this asks whether one more cell is free.
        if (!letter.CanStep(d, p, others)) return false;
    }
}

std::string UnBlockHR::ToCells(uint64_t state) const {
    std::string cells = fixedCells_;
    for (size_t k = 0; k < letters_.size(); ++k) {
        const uint64_t mask = letters_[k].Cells(PosOf(state, int(k)));
        for (int i = 0; i < kCells; ++i)
            if (mask >> i & 1) cells[i] = char('A' + k);
    }
    return cells;
}

std::vector<std::string> UnBlockHR::GetBestStepPrecess() const {
    std::vector<std::string> path;
    if (!solved_) return path;
    // The start is its own parent, so the walk has to stop at node 0 rather than at a missing
    // parent. It runs from goal to start, hence the reversal below.
    for (uint32_t n = goal_;; n = parents_[n]) {
        path.push_back(ToCells(states_[n]));
        if (n == 0) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}
