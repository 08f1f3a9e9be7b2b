/*
 * Plays line moves on the number board. The empty cell is stored beside the layout, so Apply must
 * update both together; Moves lists what Apply accepts, and Won is checked after each accepted
 * move.
 */
#include "core/TileState.h"

using eng::Cell;

TileState TileState::Of(TileLayout layout) {
    TileState s{std::move(layout), Cell()};
    for (int r = 0; r < s.layout.size; ++r)
        for (int c = 0; c < s.layout.size; ++c)
            if (s.layout(r, c) == 0) s.empty = Cell(c, r);
    return s;
}

std::vector<Cell> TileState::Moves() const {
    std::vector<Cell> moves;
    for (int c = 0; c < layout.size; ++c)
        if (c != empty.x) moves.emplace_back(c, empty.y);
    for (int r = 0; r < layout.size; ++r)
        if (r != empty.y) moves.emplace_back(empty.x, r);
    return moves;
}

MoveOutcome TileState::Apply(Cell touched, std::vector<TileStep>* steps) {
    // Past this test the touched cell shares a row or column with the empty one, so the walk below
    // is sure to arrive at it.
    if (!OnBoard(touched) || touched == empty || (touched.x != empty.x && touched.y != empty.y))
        return MoveOutcome::Refused;
    Cell dir;  // from the empty cell toward the touched tile
    if (touched.x == empty.x) {
        dir = Cell(0, touched.y < empty.y ? -1 : 1);
    } else {
        dir = Cell(touched.x < empty.x ? -1 : 1, 0);
    }
    // Works outward from the empty cell, one tile at a time. With a row 1 2 3 0 and the 1 touched,
    // 3 moves first, then 2, then 1, leaving 0 1 2 3.
    for (Cell at = empty + dir;; at += dir) {
        const int n = layout(at.y, at.x);
        layout(empty.y, empty.x) = n;
        layout(at.y, at.x) = 0;
        // Recorded before empty changes, since it is still the cell this tile moves to.
        if (steps) steps->push_back({n, at, empty});
        empty = at;
        if (at == touched) break;
    }
    return Won() ? MoveOutcome::Won : MoveOutcome::Moved;
}

bool TileState::Won() const {
    const int size = layout.size;
    int k = 1;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            // On 3 x 3, k is 9 here once tiles 1 to 8 have matched.
            if (k >= size * size) return true;
            if (layout(r, c) != k) return false;
            ++k;
        }
    }
    return true;
}
