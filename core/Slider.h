#pragma once
// Slider: the base of every piece on a board — the blocks of UNBLOCK and
// ESCAPE (DirSlider) and the number tiles of ZUVEDA. A piece is a scene node
// whose local position is in board space (x right, y up): the top-left corner
// of its top-left cell. Where a piece stands its board's state says; the node
// only shows it.

#include <cstdint>
#include <vector>

#include "core/Level.h"
#include "engine/base/Node.h"

class Slider : public eng::Node {
public:
    std::vector<Cell> block;  // kept for the record layout; play does not read it
    BlockOrientation dir = BlockOrientation::Horizontal;
    int32_t length = 1;       // extent in cells along `dir`; a block takes it from its template
    int32_t _index = -1;      // number on its board: movable blocks 0, 1, 2 ... in creation order,
                              // obstacles -1; number tiles use the tile number
    int32_t prefabIndex = 0;  // the block kind (0 escape, 1..9 movable, 10+ obstacle)

    int32_t index() const { return _index; }
    void set_index(int32_t v) { _index = v; }
};
