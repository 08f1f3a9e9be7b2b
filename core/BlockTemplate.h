#pragma once
// Block templates: what a `prefabIndex` of the level data stands for. The
// level packs, the stage validator and the renderer share one file,
// assets/BlockTemplates.json, so a block kind means the same thing everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

enum class TemplateKind { Escape, Movable, Obstacle };

struct BlockTemplate {
    int32_t prefabIndex = 0;  // 0 escape block, 1..9 movable, 10 and above obstacle
    int32_t length = 1;       // extent along the block's orientation; a built block keeps it
    // The block's cells relative to its top-left cell, as (row, column). Mode 1
    // blocks are straight lines whose direction comes from the stage record;
    // there the shape lists the horizontal form. Mode 2 blocks keep this shape.
    std::vector<eng::Cell> shape;
    std::string color;  // "RRGGBB" or "RRGGBBAA", read with Tools::HexToColor
    std::string name;   // for logs and tools: "escape", "car2", "truck3", "wall", ...
};

// The templates of one mode, as the play context's template lists hold them.
struct BlockTemplateSet {
    std::vector<BlockTemplate> escapePrefabs;    // entry (mode - 1) is the escape block of that mode
    std::vector<BlockTemplate> sliderPrefabs;    // movable blocks, matched by their own prefabIndex
    std::vector<BlockTemplate> obstaclePrefabs;  // obstacles, matched by their own prefabIndex
    // Mode 1 paints its escape block per tier: entry `level` (1..8, used directly
    // as the position) replaces the escape template's colour. Entry 0 is unused by play.
    std::vector<std::string> escapeSliderTets;
};
