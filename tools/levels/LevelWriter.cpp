/*
 * Builds the game's Level records from boards and joins finished records into the text of a level
 * file. Both builders keep pieces[0], the escape block, at index 0 and sort the rest by cell, so
 * the order of a board's other pieces does not reach the file. Sliders and obstacles are numbered
 * separately, both from 0. The UNBLOCK builder also draws templates from the caller's rng after
 * the sort, so the same board and the same rng state give the same record.
 */
#include "tools/levels/LevelWriter.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace levels {

namespace {

// Throws when nothing matches, so callers may take front() or draw an index from the result
// without testing for an empty list.
std::vector<int> PrefabsOfLength(const std::vector<BlockTemplate>& list, int length) {
    std::vector<int> out;
    for (const BlockTemplate& t : list)
        if (t.length == length) out.push_back(t.prefabIndex);
    if (out.empty()) throw std::runtime_error("no block template of length " + std::to_string(length));
    return out;
}

// x is the row and y the column, as in EscapeLevel. Cells (0,0) and (1,0) share y and give
// Vertical; a single cell or a two by two block gives None.
BlockOrientation ShapeOrientation(const std::vector<eng::Cell>& cells) {
    if (cells.size() < 2) return BlockOrientation::None;
    bool oneRow =
        std::all_of(cells.begin(), cells.end(), [&](const eng::Cell& c) { return c.x == cells[0].x; });
    bool oneCol =
        std::all_of(cells.begin(), cells.end(), [&](const eng::Cell& c) { return c.y == cells[0].y; });
    return oneRow   ? BlockOrientation::Horizontal
           : oneCol ? BlockOrientation::Vertical
                    : BlockOrientation::None;
}

}  // namespace

Level UnblockLevel(const UnblockBoard& board, int bestStep, const BlockTemplateSet& templates, Rng& rng) {
    std::vector<UnblockPiece> rest(board.pieces.begin() + 1, board.pieces.end());
    std::sort(rest.begin(), rest.end(),
              [](const UnblockPiece& a, const UnblockPiece& b) { return a.Cell(0) < b.Cell(0); });
    std::vector<UnblockPiece> ordered{board.pieces[0]};
    ordered.insert(ordered.end(), rest.begin(), rest.end());

    Level level;
    level.bestStep = bestStep;
    for (size_t i = 0; i < ordered.size(); ++i) {
        const UnblockPiece& p = ordered[i];
        int prefab = 0;
        // The escape block keeps prefab 0 and takes no draw. The others draw in sorted order, so
        // changing that order or adding a draw changes the templates picked afterwards.
        if (i > 0) {
            std::vector<int> kinds = PrefabsOfLength(templates.sliderPrefabs, p.length);
            prefab = kinds[rng.Below(static_cast<int>(kinds.size()))];
        }
        std::vector<Cell> cells;
        for (int k = 0; k < p.length; ++k)
            cells.emplace_back(p.Cell(k) / kUnblockSize, p.Cell(k) % kUnblockSize);
        level.sliders.emplace_back(static_cast<int32_t>(i), prefab, p.length,
                                   p.vertical ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                                   std::move(cells));
    }
    std::vector<int> walls = board.walls;
    std::sort(walls.begin(), walls.end());
    // Looked up even when the board has no walls, so the template set must hold an obstacle of
    // length 1 for UNBLOCK at all.
    const int wallPrefab = PrefabsOfLength(templates.obstaclePrefabs, 1).front();
    for (size_t i = 0; i < walls.size(); ++i)
        // A wall stops other blocks only with an orientation of Horizontal or Vertical.
        level.obstacles.emplace_back(
            static_cast<int32_t>(i), wallPrefab, 1, BlockOrientation::Horizontal,
            std::vector<Cell>{Cell(walls[i] / kUnblockSize, walls[i] % kUnblockSize)});
    return level;
}

Level EscapeLevel(const EscapeBoard& board, int bestStep, const EscapeShapes& shapes) {
    std::vector<EscapePiece> movable, fixed;
    // Piece 0 is left out of the split and put back in front after the sort, since its anchor may
    // be higher than another block's.
    for (size_t i = 1; i < board.pieces.size(); ++i)
        (shapes[board.pieces[i].kind].fixed ? fixed : movable).push_back(board.pieces[i]);
    auto byAnchor = [](const EscapePiece& a, const EscapePiece& b) { return a.anchor < b.anchor; };
    std::sort(movable.begin(), movable.end(), byAnchor);
    std::sort(fixed.begin(), fixed.end(), byAnchor);
    movable.insert(movable.begin(), board.pieces[0]);

    auto record = [&](const EscapePiece& p, size_t index) {
        const EscapeShape& shape = shapes[p.kind];
        const int r = p.anchor / kEscapeCols, c = p.anchor % kEscapeCols;
        std::vector<Cell> cells;
        cells.emplace_back(r, c);  // the shape's (0, 0) is its top-left cell
        for (const eng::Cell& d : shape.cells)
            if (d.x != 0 || d.y != 0) cells.emplace_back(r + d.x, c + d.y);
        int32_t length = static_cast<int32_t>(shape.length);
        return SliderData(static_cast<int32_t>(index), shape.prefabIndex, length,
                          ShapeOrientation(shape.cells), std::move(cells));
    };
    Level level;
    level.bestStep = bestStep;
    for (size_t i = 0; i < movable.size(); ++i) level.sliders.push_back(record(movable[i], i));
    for (size_t i = 0; i < fixed.size(); ++i) level.obstacles.push_back(record(fixed[i], i));
    return level;
}

std::string LevelFileText(const std::vector<Level>& stages) {
    std::string out = "{\"Items\": [\n";
    for (size_t i = 0; i < stages.size(); ++i) {
        out += nlohmann::json(stages[i]).dump();
        // JSON allows no comma after the last stage; an empty list still gives a valid file with
        // an empty array.
        out += i + 1 < stages.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

}  // namespace levels
