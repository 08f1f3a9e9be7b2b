/*
 * Builds slider records from cells and maps stage records to and from JSON. A Level reads its two
 * slider lists, each slider reads its cells, and an exception from any depth passes up to the
 * caller, leaving the fields read so far filled in.
 */
#include "core/Level.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonTools.h"

using JsonTools::ReadInt32;

namespace eng {
// The pair sits in eng because the JSON library finds it by argument-dependent lookup on Cell.
void to_json(nlohmann::json& j, const Cell& c) {
    j = nlohmann::json{{"x", c.x}, {"y", c.y}};
}
void from_json(const nlohmann::json& j, Cell& c) {
    c.x = ReadInt32(j, "x");
    c.y = ReadInt32(j, "y");
}
}  // namespace eng

SliderData SliderData::Over(int32_t prefabIndex, BlockOrientation dir, std::vector<Cell> cells) {
    // Read before the call, since argument order is not fixed and std::move(cells) could empty the
    // vector first.
    const auto n = static_cast<int32_t>(cells.size());
    return SliderData(-1, prefabIndex, n, dir, std::move(cells));
}

SliderData SliderData::Straight(int32_t prefabIndex, BlockOrientation dir, Cell topLeft, int32_t length) {
    std::vector<Cell> cells;
    // Vertical from (1, 2) with length 3 gives (1, 2), (2, 2), (3, 2).
    for (int32_t i = 0; i < length; ++i)
        cells.push_back(dir == BlockOrientation::Vertical ? topLeft + Cell(i, 0) : topLeft + Cell(0, i));
    return SliderData(-1, prefabIndex, length, dir, std::move(cells));
}

void to_json(nlohmann::json& j, const SliderData& s) {
    j = nlohmann::json{{"_index", s._index},
                       {"prefabIndex", s.prefabIndex},
                       {"length", s.length},
                       {"dir", static_cast<int32_t>(s.dir)},
                       {"occupa", s.occupa}};
}

void from_json(const nlohmann::json& j, SliderData& s) {
    s._index = ReadInt32(j, "_index");
    s.prefabIndex = ReadInt32(j, "prefabIndex");
    s.length = ReadInt32(j, "length");
    int32_t dir = ReadInt32(j, "dir");
    // Checked before the cast so that no value outside the enum gets in.
    if (dir < 0 || dir > 2) throw nlohmann::json::other_error::create(501, "dir must be 0, 1 or 2", &j);
    s.dir = static_cast<BlockOrientation>(dir);
    s.occupa = j.at("occupa").get<std::vector<Cell>>();
}

void to_json(nlohmann::json& j, const Level& l) {
    j = nlohmann::json{{"bestStep", l.bestStep}, {"sliders", l.sliders}, {"obstacles", l.obstacles}};
}

void from_json(const nlohmann::json& j, Level& l) {
    l.bestStep = ReadInt32(j, "bestStep");
    l.sliders = j.at("sliders").get<std::vector<SliderData>>();
    l.obstacles = j.at("obstacles").get<std::vector<SliderData>>();
}
