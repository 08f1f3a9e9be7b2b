// The layout rules the number-tile solvers share: the goal, solvability by
// parity, replaying steps and the Manhattan-plus-linear-conflict bound.

#include <algorithm>
#include <cstdlib>

#include "core/TileSearch.h"

bool IsGoalLayout(const TileLayout& layout) {
    const int count = layout.size * layout.size;
    if (layout.size < 1 || static_cast<int>(layout.cells.size()) != count) return false;
    for (int i = 0; i + 1 < count; ++i)
        if (layout.cells[i] != i + 1) return false;
    return layout.cells[count - 1] == 0;
}

bool IsSolvableLayout(const TileLayout& layout) {
    if (!layout.IsPermutation()) return false;
    // Counted here rather than with the dealer's merge sort, whose counters
    // are shared and so not safe on the solver's worker thread.
    int inversions = 0;
    const auto& c = layout.cells;
    for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = i + 1; j < c.size(); ++j)
            if (c[i] != 0 && c[j] != 0 && c[j] < c[i]) ++inversions;
    if (layout.size % 2 == 1) return inversions % 2 == 0;
    const int rowsFromBottom = layout.size - 1 - layout.ZeroRow();
    return (inversions + rowsFromBottom) % 2 == 0;
}

bool ApplyTileSteps(TileLayout& layout, const std::vector<int>& steps) {
    const int n = layout.size;
    auto blank = std::find(layout.cells.begin(), layout.cells.end(), 0);
    if (blank == layout.cells.end()) return steps.empty();
    int b = static_cast<int>(blank - layout.cells.begin());
    for (int tile : steps) {
        int at = -1;
        for (int q : {b - n, b + n, b - 1, b + 1}) {
            if (q < 0 || q >= n * n) continue;
            if ((q == b - 1 || q == b + 1) && q / n != b / n) continue;
            if (layout.cells[q] == tile && tile != 0) at = q;
        }
        if (at < 0) return false;
        layout.cells[b] = tile;
        layout.cells[at] = 0;
        b = at;
    }
    return true;
}

namespace {
// Tiles of one line that belong to it, in line order, must be lifted out
// until the rest stand in goal order: two moves each beyond their distances.
int LineConflictMoves(const std::vector<int>& goalPlaces) {
    std::vector<int> tails;  // longest increasing run, patience sorting
    for (int v : goalPlaces) {
        auto it = std::lower_bound(tails.begin(), tails.end(), v);
        if (it == tails.end())
            tails.push_back(v);
        else
            *it = v;
    }
    return 2 * static_cast<int>(goalPlaces.size() - tails.size());
}
}  // namespace

int TileLowerBound(const TileLayout& layout) {
    const int n = layout.size;
    int bound = 0;
    std::vector<int> line;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int t = layout(r, c);
            if (t != 0) bound += std::abs(r - (t - 1) / n) + std::abs(c - (t - 1) % n);
        }
    for (int r = 0; r < n; ++r) {
        line.clear();
        for (int c = 0; c < n; ++c)
            if (const int t = layout(r, c); t != 0 && (t - 1) / n == r) line.push_back((t - 1) % n);
        bound += LineConflictMoves(line);
    }
    for (int c = 0; c < n; ++c) {
        line.clear();
        for (int r = 0; r < n; ++r)
            if (const int t = layout(r, c); t != 0 && (t - 1) % n == c) line.push_back((t - 1) / n);
        bound += LineConflictMoves(line);
    }
    return bound;
}
