#include "core/TilePlacer.h"

#include <algorithm>

TilePlacer::TilePlacer(int n)
    : n_(n), cells_(n), fixed_(static_cast<size_t>(n) * n), from_(static_cast<size_t>(n) * n),
      queue_(static_cast<size_t>(n) * n), cornerFrom_(729), cornerQueue_(729) {
    way_.reserve(static_cast<size_t>(n) * n);
    tileWay_.reserve(static_cast<size_t>(n) * n);
}

int TilePlacer::GapOf(const std::vector<uint8_t>& board) {
    return static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
}

bool TilePlacer::FindWay(int from, int to, int avoid) {
    std::fill(from_.begin(), from_.end(), -1);
    size_t head = 0, tail = 0;
    queue_[tail++] = from;
    from_[from] = from;
    while (head < tail && from_[to] < 0) {
        const int at = queue_[head++];
        for (int q : cells_.Beside(at)) {
            if (q < 0 || q == avoid || fixed_[q] || from_[q] >= 0) continue;
            from_[q] = at;
            queue_[tail++] = q;
        }
    }
    if (from_[to] < 0) return false;
    way_.clear();
    for (int at = to; at != from; at = from_[at]) way_.push_back(at);
    way_.push_back(from);
    std::reverse(way_.begin(), way_.end());
    return true;
}

// Walks the gap to `to` round `keep` and the fixed cells.
bool TilePlacer::MoveGap(std::vector<uint8_t>& board, int to, int keep, std::vector<int>& steps) {
    const int gap = GapOf(board);
    if (gap == to) return true;
    if (fixed_[gap] || !FindWay(gap, to, keep)) return false;
    for (size_t i = 1; i < way_.size(); ++i) {
        const int q = way_[i];
        steps.push_back(board[q]);
        board[way_[i - 1]] = board[q];
        board[q] = 0;
    }
    return true;
}

bool TilePlacer::MoveTile(std::vector<uint8_t>& board, int from, int to, std::vector<int>& steps) {
    if (from == to) return true;
    if (!FindWay(from, to, -1)) return false;
    tileWay_ = way_;
    for (size_t i = 1; i < tileWay_.size(); ++i) {
        const int next = tileWay_[i], at = tileWay_[i - 1];
        if (!MoveGap(board, next, at, steps)) return false;
        steps.push_back(board[at]);
        board[next] = board[at];
        board[at] = 0;
    }
    return true;
}

bool TilePlacer::Place(std::vector<uint8_t>& board, const std::vector<uint8_t>& tiles,
                       const std::vector<uint8_t>& walls, std::vector<int>& steps) {
    std::copy(walls.begin(), walls.end(), fixed_.begin());
    const auto cellOf = [&](int tile) {
        return static_cast<int>(std::find(board.begin(), board.end(), tile) - board.begin());
    };
    size_t count = tiles.size();
    // The line ends in this phase when its last tile's home is on the board's
    // edge: a row at the right, a column at the bottom.
    bool pair = false;
    int last = 0, before = 0;
    if (count >= 2) {
        before = tiles[count - 2] - 1;
        last = tiles[count - 1] - 1;
        const bool row = last - before == 1;
        pair = row ? last % n_ == n_ - 1 : last / n_ == n_ - 1;
        if (pair) count -= 2;
    }
    for (size_t i = 0; i < count; ++i) {
        const int home = tiles[i] - 1;
        if (!MoveTile(board, cellOf(tiles[i]), home, steps)) return false;
        fixed_[home] = 1;
    }
    if (!pair || (board[before] == before + 1 && board[last] == last + 1)) return true;
    // The one before the last into the corner, then the last and the gap
    // into the 3 x 3 corner square (the last cannot always get beside the
    // corner while the corner stays put, which is why the square's moves
    // are searched rather than set), then a breadth-first search over where
    // the two tiles and the gap stand in it turns both home.
    const int along = last - before, across = along == 1 ? n_ : 1;
    if (!MoveTile(board, cellOf(before + 1), last, steps)) return false;
    fixed_[last] = 1;
    const int b = cellOf(last + 1);
    if (!InSquare(b, last, along, across)) MoveTile(board, b, last + 2 * across, steps);
    if (!InSquare(cellOf(last + 1), last, along, across)) return false;
    fixed_[last] = 0;
    const int gap = GapOf(board);
    if (!InSquare(gap, last, along, across)) {
        fixed_[last] = 1;
        const bool moved = MoveGap(board, last - 2 * along + 2 * across, cellOf(last + 1), steps);
        fixed_[last] = 0;
        if (!moved) return false;
    }
    return TurnCorner(board, before, last, along, across, steps);
}

// The corner square: `last` less 0..2 steps along the line and 0..2 across
// it, less the line's cell two before the corner (already home).
int TilePlacer::SquareIndex(int cell, int last, int along, int across) const {
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            if ((k != 2 || j != 0) && last - k * along + j * across == cell) return k * 3 + j;
    return -1;
}

bool TilePlacer::TurnCorner(std::vector<uint8_t>& board, int before, int last, int along, int across,
                            std::vector<int>& steps) {
    const auto cellAt = [&](int i) { return last - (i / 3) * along + (i % 3) * across; };
    const auto key = [](int a, int b, int g) { return (a * 9 + b) * 9 + g; };
    const int a0 = SquareIndex(static_cast<int>(std::find(board.begin(), board.end(), before + 1) - board.begin()),
                               last, along, across);
    const int b0 = SquareIndex(static_cast<int>(std::find(board.begin(), board.end(), last + 1) - board.begin()),
                               last, along, across);
    const int g0 = SquareIndex(GapOf(board), last, along, across);
    const int goal = SquareIndex(before, last, along, across) * 9 + SquareIndex(last, last, along, across);
    std::fill(cornerFrom_.begin(), cornerFrom_.end(), -1);
    size_t head = 0, tail = 0;
    const int first = key(a0, b0, g0);
    cornerQueue_[tail++] = first;
    cornerFrom_[first] = first;
    int found = -1;
    while (head < tail && found < 0) {
        const int at = cornerQueue_[head++];
        const int a = at / 81, bb = at / 9 % 9, g = at % 9;
        for (int q : cells_.Beside(cellAt(g))) {
            const int i = q < 0 ? -1 : SquareIndex(q, last, along, across);
            if (i < 0) continue;
            const int next = key(i == a ? g : a, i == bb ? g : bb, i);
            if (cornerFrom_[next] >= 0) continue;
            cornerFrom_[next] = at;
            cornerQueue_[tail++] = next;
            if (next / 9 == goal) found = next;
        }
    }
    if (first / 9 == goal) return true;
    if (found < 0) return false;
    way_.clear();
    for (int at = found; at != first; at = cornerFrom_[at]) way_.push_back(cellAt(at % 9));
    std::reverse(way_.begin(), way_.end());
    for (int q : way_) {
        steps.push_back(board[q]);
        board[GapOf(board)] = board[q];
        board[q] = 0;
    }
    return true;
}
