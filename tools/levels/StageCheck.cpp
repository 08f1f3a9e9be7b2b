/*
 * Reads level records into board positions and measures a stage's shortest solution by two
 * separate routes. The board readers take the sliders, then the obstacles, and give nullopt at the
 * first record that breaks a rule. ReferenceLength picks the reader for the mode, packs the board
 * into a state and searches from it. GameSolverLength bypasses the readers and hands the raw
 * records to the hint solver, so neither length depends on the other.
 */
#include "tools/levels/StageCheck.h"

#include <algorithm>

#include "core/Mode.h"
#include "core/SlidingHints.h"

#include "tools/levels/EscapeSpace.h"
#include "tools/levels/StateGraph.h"
#include "tools/levels/UnblockSpace.h"

namespace levels {

namespace {

std::optional<UnblockPiece> LineOf(const SliderData& s) {
    if (s.occupa.empty()) return std::nullopt;
    std::vector<Cell> cells = s.occupa;
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    UnblockPiece p;
    p.vertical = cells.size() > 1 && cells[1].x != cells[0].x;
    p.length = static_cast<int>(cells.size());
    p.line = p.vertical ? cells[0].y : cells[0].x;
    p.pos = p.vertical ? cells[0].x : cells[0].y;
    for (int k = 0; k < p.length; ++k) {
        int cell = p.Cell(k);
        // Walking the derived piece must give back the sorted cells exactly; a gap or a bend fails
        // here.
        if (cells[k].x != cell / kUnblockSize || cells[k].y != cell % kUnblockSize) return std::nullopt;
    }
    return p;
}

}  // namespace

std::optional<UnblockBoard> UnblockBoardFrom(const Level& level) {
    UnblockBoard b;
    std::vector<const SliderData*> records;
    for (const SliderData& s : level.sliders) records.push_back(&s);
    for (const SliderData& s : level.obstacles) records.push_back(&s);
    if (records.empty() || records[0]->prefabIndex != 0) return std::nullopt;
    for (const SliderData* s : records) {
        std::optional<UnblockPiece> p = LineOf(*s);
        if (!p) return std::nullopt;
        // The prefabIndex decides what is a wall, not the list the record came from. A wall line
        // of several cells becomes one wall per cell.
        if (s->prefabIndex >= 10) {
            for (int k = 0; k < p->length; ++k) b.walls.push_back(p->Cell(k));
        } else {
            if (p->length < 2 || p->length > 3) return std::nullopt;
            b.pieces.push_back(*p);
        }
    }
    // pieces[0] exists because the first record has prefabIndex 0 and so took the movable branch.
    const UnblockPiece& e = b.pieces[0];
    if (e.vertical || e.length != 2 || e.line != kUnblockExitRow) return std::nullopt;
    if (b.pieces.size() > kUnblockMaxPieces || !b.Fits()) return std::nullopt;
    return b;
}

std::optional<EscapeBoard> EscapeBoardFrom(const Level& level, const EscapeShapes& shapes) {
    EscapeBoard b;
    std::vector<const SliderData*> records;
    for (const SliderData& s : level.sliders) records.push_back(&s);
    for (const SliderData& s : level.obstacles) records.push_back(&s);
    if (records.empty() || records[0]->prefabIndex != 0) return std::nullopt;
    int movable = 0;
    for (const SliderData* s : records) {
        auto kind = std::find_if(shapes.begin(), shapes.end(), [&](const EscapeShape& k) {
            return k.prefabIndex == s->prefabIndex && k.fixed == (s->prefabIndex >= 10);
        });
        if (kind == shapes.end() || s->occupa.empty()) return std::nullopt;
        // The first listed cell is the anchor, so here, unlike in LineOf, the order of the cells
        // matters.
        EscapePiece p{static_cast<int>(kind - shapes.begin()), s->occupa[0].x * kEscapeCols + s->occupa[0].y};
        if (s->occupa[0].x < 0 || s->occupa[0].x >= kEscapeRows || s->occupa[0].y < 0 ||
            s->occupa[0].y >= kEscapeCols)
            return std::nullopt;
        uint32_t m = EscapeMask(shapes, p.kind, p.anchor), listed = 0;
        for (const Cell& c : s->occupa) {
            // The range test must precede the shift, which would otherwise set a wrong bit or be
            // undefined.
            if (c.x < 0 || c.x >= kEscapeRows || c.y < 0 || c.y >= kEscapeCols) return std::nullopt;
            listed |= 1u << (c.x * kEscapeCols + c.y);
        }
        // The size test catches a cell listed twice, which the OR into the mask would hide.
        if (m == 0 || m != listed || s->occupa.size() != kind->cells.size()) return std::nullopt;
        movable += !kind->fixed;
        b.pieces.push_back(p);
    }
    if (movable > kEscapeMaxPieces || !b.Fits(shapes)) return std::nullopt;
    return b;
}

int ReferenceLength(const Level& level, int model, const EscapeShapes& escapeShapes) {
    if (ModeOf(model) == Mode::Unblock) {
        std::optional<UnblockBoard> b = UnblockBoardFrom(level);
        if (!b) return -1;
        UnblockSpace space(*b);
        return SolveLength(space, space.Encode(*b));
    }
    std::optional<EscapeBoard> b = EscapeBoardFrom(level, escapeShapes);
    if (!b) return -1;
    EscapeSpace space(escapeShapes, *b);
    return SolveLength(space, space.Encode(*b));
}

int GameSolverLength(const Level& level, int model) {
    // Which list a record joins is decided by its prefabIndex alone.
    std::vector<const SliderData*> movable, obstacles;
    for (const auto* list : {&level.sliders, &level.obstacles})
        for (const SliderData& s : *list) (s.prefabIndex >= 10 ? obstacles : movable).push_back(&s);
    std::vector<std::vector<Cell>> cells;
    // Each BlockData points into this vector, so it must not reallocate while filling; without the
    // reserve, a later push_back could leave earlier occupa pointers dangling.
    cells.reserve(movable.size() + obstacles.size());
    std::vector<BlockData> blocks;
    for (const auto* list : {&movable, &obstacles}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const SliderData& s = *(*list)[i];
            cells.push_back(s.occupa);
            BlockData b;
            b.index = static_cast<int32_t>(i);
            b.prefabIndex = s.prefabIndex;
            b.length = s.length;
            b.dir = s.dir;
            b.occupa = &cells.back();
            blocks.push_back(b);
        }
    }
    if (blocks.empty()) return -1;
    const bool unblock = ModeOf(model) == Mode::Unblock;
    std::vector<HintStep> steps = SlidingHints::Solve(
        blocks, unblock ? kUnblockSize : kEscapeRows, unblock ? kUnblockSize : kEscapeCols,
        unblock ? SlidingHints::Tail::Unblock : SlidingHints::Tail::Escape);
    return steps.empty() ? -1 : static_cast<int>(steps.size());
}

}  // namespace levels
