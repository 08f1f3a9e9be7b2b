/*
 * Makes, changes and measures ESCAPE boards for the climb. RandomBoard and Mutate draw kinds by
 * weight and place them through AddPiece, which tries random anchors and refuses overlaps. The
 * measuring methods build an EscapeSpace from the board, encode the board in that same space and
 * search from there. Throughout, pieces[0] has to remain the escape block.
 */
#include "tools/levels/EscapeMode.h"

#include <bit>

#include "tools/levels/EscapeSpace.h"
#include "tools/levels/StateGraph.h"

namespace levels {

EscapeShapes EscapeShapesFrom(const BlockTemplateSet& templates) {
    EscapeShapes shapes;
    const BlockTemplate& escape = templates.escapePrefabs.at(1);
    shapes.push_back({0, escape.shape, false, escape.name, escape.length});
    for (const BlockTemplate& t : templates.sliderPrefabs)
        shapes.push_back({t.prefabIndex, t.shape, false, t.name, t.length});
    for (const BlockTemplate& t : templates.obstaclePrefabs)
        shapes.push_back({t.prefabIndex, t.shape, true, t.name, t.length});
    return shapes;
}

EscapeMode::EscapeMode(EscapeShapes shapes, EscapeOptions options)
    : shapes_(std::move(shapes)), options_(options) {
    // Small pieces make the long puzzles; the larger shapes bring variety.
    for (size_t k = 0; k < shapes_.size(); ++k) {
        // Each kind pushes exactly one weight, so weights_ and shapes_ share their index.
        const EscapeShape& s = shapes_[k];
        int w = 0;
        if (k == 0) {
            w = 0;
        } else if (s.fixed) {
            // The first one-cell obstacle serves as the wall; without one wallKind_ stays -1 and
            // RandomBoard places no walls.
            if (wallKind_ < 0 && s.cells.size() == 1) wallKind_ = static_cast<int>(k);
        } else if (s.cells.size() == 1) {
            w = 30;
        } else if (s.cells.size() == 2) {
            // x is the row offset, so 1 means the second cell lies below the anchor.
            w = s.cells[1].x == 1 ? 30 : 16;  // tall pieces are the classic mainstay
        } else {
            w = 6;
        }
        weights_.push_back(w);
    }
}

// Walks the weights, taking each off the draw until it fits. With weights 0, 30, 30, 16 a draw of
// 45 passes kind 0, leaves 15 after kind 1 and picks kind 2. A weight of 0 is never picked.
int EscapeMode::RandomMovableKind(Rng& rng) const {
    int total = 0;
    for (int w : weights_) total += w;
    int r = rng.Below(total);
    for (size_t k = 0; k < weights_.size(); ++k) {
        if (r < weights_[k]) return static_cast<int>(k);
        r -= weights_[k];
    }
    return 1;
}

int EscapeMode::Fill(const Board& board) const {
    return std::popcount(board.Occupancy(shapes_));
}

int EscapeMode::Walls(const Board& board) const {
    int n = 0;
    for (const EscapePiece& p : board.pieces) n += shapes_[p.kind].fixed;
    return n;
}

// Returns false with the board unchanged when 20 random anchors all fail or the movable blocks are
// at their limit. Walls do not count towards that limit, just as EscapeSpace counts only movable
// blocks.
bool EscapeMode::AddPiece(Board& board, int kind, Rng& rng) const {
    int movable = static_cast<int>(board.pieces.size()) - Walls(board);
    if (!shapes_[kind].fixed && movable >= kEscapeMaxPieces) return false;
    uint32_t occ = board.Occupancy(shapes_);
    for (int tries = 0; tries < 20; ++tries) {
        int anchor = rng.Below(kEscapeCells);
        uint32_t m = EscapeMask(shapes_, kind, anchor);
        if (m == 0 || (m & occ)) continue;
        board.pieces.push_back({kind, anchor});
        return true;
    }
    return false;
}

EscapeBoard EscapeMode::RandomBoard(Rng& rng) const {
    Board b;
    // Rows 0 to 3 and columns 0 to 2 are the anchors where a 2 x 2 block stays on the 5 x 4 grid.
    b.pieces.push_back({0, rng.Between(0, 3) * kEscapeCols + rng.Between(0, 2)});
    if (wallKind_ >= 0 && rng.Chance(options_.wallPercent)) {
        int walls = rng.Between(1, options_.maxWalls);
        for (int i = 0; i < walls; ++i) AddPiece(b, wallKind_, rng);
    }
    int fill = rng.Between(options_.minFill, options_.maxFill);
    // Works on a copy so that a piece that overshoots can be dropped: at 11 cells with a target of
    // 12, a two-cell piece is refused and a one-cell piece taken. The board may end below the
    // target once the tries run out.
    for (int tries = 0; tries < 60 && Fill(b) < fill; ++tries) {
        Board next = b;
        if (AddPiece(next, RandomMovableKind(rng), rng) && Fill(next) <= fill) b = next;
    }
    return b;
}

// Draws one kind of change and starts again from a fresh copy whenever it cannot be made.
EscapeBoard EscapeMode::Mutate(const Board& board, Rng& rng) const {
    for (;;) {
        Board b = board;
        int op = rng.Below(100);
        int n = static_cast<int>(b.pieces.size());
        // 0 means there is no block besides the escape block. The branches that need one then fall
        // through: a roll of 20 adds a block, a roll of 80 moves the escape block.
        int i = n > 1 ? 1 + rng.Below(n - 1) : 0;
        bool wall = i > 0 && shapes_[b.pieces[i].kind].fixed;
        if (op < 35 && i > 0) {  // the same block elsewhere
            int kind = b.pieces[i].kind;
            b.pieces.erase(b.pieces.begin() + i);
            if (!AddPiece(b, kind, rng)) continue;
        } else if (op < 55 && i > 0 && !wall) {  // another kind of block in its place or near
            b.pieces.erase(b.pieces.begin() + i);
            if (!AddPiece(b, RandomMovableKind(rng), rng)) continue;
        } else if (op < 72) {
            if (!AddPiece(b, RandomMovableKind(rng), rng) || Fill(b) > options_.maxFill) continue;
        } else if (op < 88 && i > 0) {
            b.pieces.erase(b.pieces.begin() + i);
        } else if (op < 94) {  // the escape block elsewhere
            // Removed first so its old cells count as free, then put back at the front.
            b.pieces.erase(b.pieces.begin());
            uint32_t occ = b.Occupancy(shapes_);
            int anchor = rng.Between(0, 3) * kEscapeCols + rng.Between(0, 2);
            if (EscapeMask(shapes_, 0, anchor) & occ) continue;
            b.pieces.insert(b.pieces.begin(), {0, anchor});
        } else if (Walls(board) > 0 && Walls(board) < options_.maxWalls) {
            // Only climbs that started with walls add more, so most stages have none.
            if (!AddPiece(b, wallKind_, rng)) continue;
        } else {
            continue;
        }
        return b;
    }
}

// Scores the whole cluster the board lies in, so the board returned is the cluster's farthest
// position and not the one passed in. A cluster that is cut off by stateLimit or has no solution
// gives an empty score.
Scored<EscapeBoard> EscapeMode::Evaluate(const Board& board) const {
    EscapeSpace space(shapes_, board);
    ComponentInfo info = AnalyseComponent(space, space.Encode(board), options_.stateLimit, options_.peakFloor,
                                          options_.maxPeaks);
    if (!info.complete || !info.solvable) return {};
    Scored<Board> s{info.maxDistance, space.Decode(info.farthest), {}};
    for (auto [length, state] : info.peaks) s.peaks.push_back({length, space.Decode(state), {}});
    return s;
}

// Like Evaluate, but with the larger wideLimit and without peaks.
Scored<EscapeBoard> EscapeMode::Hardest(const Board& board) const {
    EscapeSpace space(shapes_, board);
    ComponentInfo info = AnalyseComponent(space, space.Encode(board), options_.wideLimit);
    if (!info.complete || !info.solvable) return {};
    return {info.maxDistance, space.Decode(info.farthest), {}};
}

StageFacts EscapeMode::Facts(const Board& board) const {
    return EscapeFacts(board, shapes_, options_.wideLimit);
}

// Measures from the board's own position, not from the hardest of its cluster.
int EscapeMode::Solve(const Board& board) const {
    EscapeSpace space(shapes_, board);
    return SolveLength(space, space.Encode(board));
}

}  // namespace levels
