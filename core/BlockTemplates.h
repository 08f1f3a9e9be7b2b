#pragma once
// Reading assets/BlockTemplates.json, the one file that says what each
// `prefabIndex` of the level data is, and picking a stage record's template.
//
// File layout:
//   {"escapePrefabs": [<mode 1 escape>, <mode 2 escape>],
//    "escapeSliderTets": ["RRGGBB", ...],            // optional; mode 1 escape colour per tier
//    "modes": [{"model": 1, "sliderPrefabs": [...], "obstaclePrefabs": [...]}, ...]}
// A template: {"prefabIndex": 3, "length": 2, "name": "wide1x2", "color": "43A047",
//              "shape": [{"x": 0, "y": 0}, {"x": 0, "y": 1}]}   // cells as (row, column)

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/BlockTemplate.h"

// The templates of mode `model` (1 or 2) from the file's text. Every list of the
// result is checked: escape templates have prefabIndex 0, movable ones 1..9,
// obstacles 10 and above, no prefabIndex twice in a list, a length of at least 1,
// a shape whose top-left cell is (0, 0) and a colour "RRGGBB" or "RRGGBBAA".
// Bad text or a broken template: a log line and std::nullopt.
std::optional<BlockTemplateSet> ParseBlockTemplates(std::string_view text, int model);

// The same from a file; a missing or unreadable file is logged and gives nullopt.
std::optional<BlockTemplateSet> LoadBlockTemplates(const std::filesystem::path& file, int model);

// The template file's place in the game data.
inline constexpr std::string_view kBlockTemplatesAsset = "BlockTemplates.json";
// The same from the game data (eng::Assets root), as the game and the tools read it.
std::optional<BlockTemplateSet> LoadBlockTemplates(int model);

// The template a stage record's `prefabIndex` selects in mode `model`: 0 the
// escape entry (model - 1), 1..9 the movable template with that prefabIndex,
// 10 and above the obstacle with it. nullptr when there is none.
const BlockTemplate* FindBlockTemplate(const BlockTemplateSet& set, int model, int prefabIndex);

// Whether `text` is a colour the templates accept: 6 or 8 hex digits.
bool IsTemplateColor(std::string_view text);
