#include "core/TilePathShortener.h"

#include <algorithm>
#include <cstdlib>

TilePathShortener::TilePathShortener(const TileLayout& start, const std::vector<int>& steps, Options options)
    : n_(start.size), options_(options), geometry_(start.size) {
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
    board_ = start_;
    work_.resize(cells);
    goal_.resize(cells);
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
    const size_t last = blanks_.size() - 1;
    const size_t j = std::min(last, at_ + static_cast<size_t>(options_.window));
    const int length = static_cast<int>(j - at_);
    ++used_;  // a window with nothing to gain still costs its set-up
    if (length < 2) return false;
    // s_j: the window's moves played on a copy of s_at.
    work_ = board_;
    for (size_t m = at_; m < j; ++m) {
        work_[blanks_[m]] = work_[blanks_[m + 1]];
        work_[blanks_[m + 1]] = 0;
    }
    const int cells = n_ * n_;
    for (int c = 0; c < cells; ++c) goal_[work_[c]] = static_cast<uint8_t>(c);
    int h = 0;
    for (int c = 0; c < cells; ++c)
        if (board_[c] != 0) h += geometry_.Distance(c, goal_[board_[c]]);
    // Each move changes the distance by one, so a shorter way is shorter by two.
    if (h > length - 2) return false;
    work_ = board_;
    way_[0] = blanks_[at_];
    budget_ = used_ + options_.windowNodes;
    for (int bound = h; bound <= length - 2; bound += 2) {
        if (!Search(0, bound, h, blanks_[at_], -1)) {
            if (used_ >= budget_) return false;
            continue;
        }
        // The way has `bound` moves: its inner gap cells take the stretch's place.
        if (bound > 0)
            std::copy(way_.begin() + 1, way_.begin() + bound, blanks_.begin() + static_cast<ptrdiff_t>(at_ + 1));
        blanks_.erase(blanks_.begin() + static_cast<ptrdiff_t>(at_ + static_cast<size_t>(bound)),
                      blanks_.begin() + static_cast<ptrdiff_t>(j));
        gained_ = true;
        return true;
    }
    return false;
}

// Depth-first within `bound` moves; `h` is the tiles' distance to s_j.
bool TilePathShortener::Search(int depth, int bound, int h, int blank, int previous) {
    if (h == 0) return depth == bound;  // every tile in place, so the gap too
    if (depth + h > bound || used_ >= budget_) return false;
    ++used_;
    for (int q : geometry_.Beside(blank)) {
        if (q < 0 || q == previous) continue;
        const int t = work_[q];
        const int next = h + geometry_.Distance(blank, goal_[t]) - geometry_.Distance(q, goal_[t]);
        work_[blank] = static_cast<uint8_t>(t);
        work_[q] = 0;
        way_[static_cast<size_t>(depth) + 1] = static_cast<uint8_t>(q);
        const bool found = Search(depth + 1, bound, next, q, blank);
        work_[q] = static_cast<uint8_t>(t);
        work_[blank] = 0;
        if (found) return true;
    }
    return false;
}

void TilePathShortener::Advance() {
    if (at_ + 2 >= blanks_.size()) {
        StartPass();
        return;
    }
    board_[blanks_[at_]] = board_[blanks_[at_ + 1]];
    board_[blanks_[at_ + 1]] = 0;
    ++at_;
}

void TilePathShortener::StartPass() {
    if (!gained_ || ++pass_ >= options_.passes) {
        done_ = true;
        return;
    }
    gained_ = false;
    at_ = 0;
    board_ = start_;
}
