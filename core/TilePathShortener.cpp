#include "core/TilePathShortener.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

TilePathShortener::TilePathShortener(const TileLayout& start, const std::vector<int>& steps, Options options)
    : options_(options), geometry_(start.size) {
    options_.window = std::clamp(options_.window, 2, 64);
    const size_t cells = start.cells.size();
    start_.assign(start.cells.begin(), start.cells.end());
    std::vector<uint8_t> where(cells);
    for (size_t c = 0; c < cells; ++c) where[start_[c]] = static_cast<uint8_t>(c);
    blanks_.reserve(steps.size() + 1);
    blanks_.push_back(where[0]);
    for (int t : steps) {
        // A step that is no tile beside the gap ends the solution there; the
        // searches never give one, and a shorter answer is no worse.
        if (t <= 0 || static_cast<size_t>(t) >= cells) break;
        const int from = where[t], gap = blanks_.back();
        if (geometry_.Distance(from, gap) != 1) break;
        where[t] = static_cast<uint8_t>(gap);
        blanks_.push_back(static_cast<uint8_t>(from));
    }
    settled_.assign(blanks_.size(), 0);
    shortest_.assign(blanks_.size(), 0);
    work_.resize(cells);
    open_.assign(cells, 0);
    listed_.assign(cells, 0);
    next_.resize(cells);
    for (size_t c = 0; c < cells; ++c) {
        const std::array<int8_t, 4>& beside = geometry_.Beside(static_cast<int>(c));
        for (size_t i = 0; i < 4; ++i) {
            // A cell off the board stands in as the gap's own: a valid index, never open.
            next_[c].cell[i] = static_cast<uint8_t>(beside[i] >= 0 ? beside[i] : static_cast<int>(c));
            if (beside[i] >= 0 && !options_.stayOnWay) next_[c].open |= static_cast<uint8_t>(1u << i);
        }
    }
    way_.resize(static_cast<size_t>(options_.window) + 1);
    done_ = blanks_.size() < 3;
}

std::vector<int> TilePathShortener::steps() const {
    std::vector<int> out;
    out.reserve(blanks_.size() - 1);
    std::vector<uint8_t> board = start_;
    for (size_t m = 0; m + 1 < blanks_.size(); ++m) {
        const int t = board[blanks_[m + 1]];
        out.push_back(t);
        board[blanks_[m]] = static_cast<uint8_t>(t);
        board[blanks_[m + 1]] = 0;
    }
    return out;
}

bool TilePathShortener::Step(int64_t work, int64_t& nodes) {
    const int64_t before = used_;
    while (!done_ && used_ - before < work) {
        if (!Window()) Advance();
    }
    nodes += used_ - before;
    return done_;
}

// The shortest way from s_at to s_j within the window's budget, put in place
// of the stretch when it is shorter; true when it was.
bool TilePathShortener::Window() {
    if (settled_[at_]) return false;
    settled_[at_] = 1;  // the same search from here would find nothing again
    const size_t last = blanks_.size() - 1;
    const size_t j = std::min(last, at_ + static_cast<size_t>(options_.window));
    const int length = static_cast<int>(j - at_);
    ++used_;  // a window with nothing to gain still costs its set-up
    if (length < 2) return false;
    // The search goes from s_j back to s_at (see below why), so what it asks
    // of a tile is only where the tile stands in s_at: the board it searches
    // holds that cell on each cell. On s_at itself that is every cell's own
    // number; the window's moves carry those numbers about as they carry
    // the tiles, and the tiles' distance back to s_at as they go.
    std::iota(work_.begin(), work_.end(), uint8_t{0});
    int distance = 0;
    for (size_t m = at_; m < j; ++m) {
        const int gap = blanks_[m], from = blanks_[m + 1], home = work_[from];
        distance += geometry_.Distance(gap, home) - geometry_.Distance(from, home);
        work_[gap] = static_cast<uint8_t>(home);
    }
    // Each move changes the distance by one, so a shorter way is shorter by two.
    if (distance > length - 2) return false;
    if (options_.stayOnWay) KeepToWay(j);
    budget_ = used_ + options_.windowNodes;
    // The window before this one, searched to its end in vain, leaves this
    // one's stretch but its last move a shortest way. So s_j is no nearer
    // than that, and a shorter way cannot end with that last move (what came
    // before it would be shorter still): searched from s_j, its first move
    // is never the stretch's last taken back, and that branch, along the
    // stretch itself, is most of the tree. (Where the search keeps to the
    // stretch's cells, both hold only of ways within the cells of the window
    // before; on 10 x 10 they leave the answers as long and save three
    // fifths of the nodes.)
    const int known = at_ > 0 ? std::max(shortest_[at_ - 1] - 1, 0) : 0;
    const int barred = known >= length - 1 ? blanks_[j - 1] : -1;
    for (int bound = std::max(distance, 2 * known - length); bound <= length - 2; bound += 2) {
        if (!Search(bound, distance, blanks_[j], barred)) {
            if (used_ >= budget_) return false;
            continue;
        }
        std::reverse(way_.begin(), way_.begin() + bound + 1);  // from s_at on
        Replace(j, bound);
        return true;
    }
    shortest_[at_] = static_cast<uint8_t>(length);
    return false;
}

// Where the window's gap may go from each cell of the stretch's way: only to
// cells of that way, in the order the board lists them, so the search spends
// no step on the others.
void TilePathShortener::KeepToWay(size_t j) {
    if (++mark_ == 0) {
        std::fill(open_.begin(), open_.end(), 0);
        std::fill(listed_.begin(), listed_.end(), 0);
        mark_ = 1;
    }
    for (size_t m = at_; m <= j; ++m) open_[blanks_[m]] = mark_;
    for (size_t m = at_; m <= j; ++m) {
        const int cell = blanks_[m];
        if (listed_[static_cast<size_t>(cell)] == mark_) continue;  // the gap passes most cells more than once
        listed_[static_cast<size_t>(cell)] = mark_;
        Beside& to = next_[static_cast<size_t>(cell)];
        to.open = 0;
        for (size_t i = 0; i < 4; ++i)
            to.open |= static_cast<uint8_t>((open_[to.cell[i]] == mark_ && to.cell[i] != cell) << i);
    }
}

// The way found has `moves` moves: its inner gap cells take the place of the
// stretch from s_at to s_j. The windows that reach into the stretch see
// other boards now and are searched again.
void TilePathShortener::Replace(size_t j, int moves) {
    const auto at = static_cast<ptrdiff_t>(at_);
    if (moves > 0) std::copy(way_.begin() + 1, way_.begin() + moves, blanks_.begin() + at + 1);
    blanks_.erase(blanks_.begin() + at + moves, blanks_.begin() + static_cast<ptrdiff_t>(j));
    const size_t from = at_ >= static_cast<size_t>(options_.window) ? at_ - static_cast<size_t>(options_.window) : 0;
    for (std::vector<uint8_t>* marks : {&settled_, &shortest_}) {
        marks->erase(marks->begin() + at + moves, marks->begin() + static_cast<ptrdiff_t>(j));
        std::fill(marks->begin() + static_cast<ptrdiff_t>(from), marks->begin() + at + moves, 0);
    }
    gained_ = true;
}

// Depth-first within `bound` moves from s_j (in work_) back to s_at, the
// first move not into `barred`; `distanceLeft` is the tiles' distance to
// s_at. A loop over a stack of its own, on raw pointers: a store to a board
// of bytes could otherwise change any member as far as the compiler knows,
// and each would be read again after every move. The node on top of the
// stack (its gap, distance and children still to try) stays in locals; the
// stack keeps those of the nodes below. A node's children within the bound
// are worked out at once as it is entered, a bit each, so telling them apart
// takes no branch per cell beside the gap, whose outcome the processor
// cannot foretell.
bool TilePathShortener::Search(int bound, int distanceLeft, int blank, int barred) {
    if (distanceLeft == 0) return bound == 0;
    if (distanceLeft > bound || used_ >= budget_) return false;
    uint8_t* board = work_.data();
    uint8_t* way = way_.data();
    const uint8_t* distance = geometry_.Distances();
    const Beside* next = next_.data();
    const size_t cells = work_.size();
    int64_t used = used_ + 1;
    const int64_t budget = budget_;
    // The tiles' distance to s_at after the tile on q slides into the gap.
    auto after = [&](int h, int gap, int q) {
        const int home = board[q];  // where that tile stands in s_at
        return h + distance[static_cast<size_t>(gap) * cells + home] - distance[static_cast<size_t>(q) * cells + home];
    };
    // The children of a node at `depth` within the bound: bit i for next[gap].cell[i].
    auto children = [&](int depth, int gap, int h, int back) {
        const Beside& to = next[gap];
        unsigned within = 0;
        for (unsigned i = 0; i < 4; ++i)
            within |= static_cast<unsigned>(to.cell[i] != back && depth + 1 + after(h, gap, to.cell[i]) <= bound) << i;
        return within & to.open;
    };
    int hs[65];          // per depth below the top: the distance
    unsigned left[65];   // per depth below the top: the children not yet tried
    way[0] = static_cast<uint8_t>(blank);
    int depth = 0, gap = blank, h = distanceLeft;
    unsigned todo = children(0, gap, h, barred);
    bool found = false;
    for (;;) {
        if (todo == 0) {
            if (depth == 0) break;
            // Back up a move: the tile returns from the gap's cell before.
            board[gap] = board[way[depth - 1]];
            --depth;
            gap = way[depth];
            h = hs[depth];
            todo = left[depth];
            continue;
        }
        const int q = next[gap].cell[__builtin_ctz(todo)];
        todo &= todo - 1;
        const int hq = after(h, gap, q);
        if (hq == 0) {
            // Every tile in place, so the gap too: the way ends here, or
            // would have to leave s_at and come back, which a lower bound found.
            if (depth + 1 != bound) continue;
            way[depth + 1] = static_cast<uint8_t>(q);
            ++depth;
            found = true;
            break;
        }
        if (used >= budget) break;
        ++used;
        board[gap] = board[q];
        hs[depth] = h;
        left[depth] = todo;
        ++depth;
        way[depth] = static_cast<uint8_t>(q);
        todo = children(depth, q, hq, gap);
        gap = q;
        h = hq;
    }
    used_ = used;
    // The board back as it was: every move still on the stack undone (the
    // way's last step, when found, was never played).
    for (int d = found ? depth - 1 : depth; d > 0; --d) board[way[d]] = board[way[d - 1]];
    return found;
}

void TilePathShortener::Advance() {
    if (at_ + 2 >= blanks_.size()) {
        StartPass();
        return;
    }
    ++at_;
}

void TilePathShortener::StartPass() {
    if (!gained_ || ++pass_ >= options_.passes) {
        done_ = true;
        return;
    }
    gained_ = false;
    at_ = 0;
}
