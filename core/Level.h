#pragma once
// Stage records of the sliding modes (UNBLOCK and ESCAPE) and the small
// records the boards and hint solvers share. Plain data; the level files
// carry Level records inside {"Items": [...]}.

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Math.h"

using eng::Cell;

enum class BlockOrientation : int32_t { Horizontal = 0, Vertical = 1, None = 2 };

// One block of a stage as the level file stores it.
struct SliderData {
    int32_t _index = -1;      // a block number; boards number blocks themselves and ignore it
    int32_t prefabIndex = 0;  // 0 escape block, 1..9 movable, 10 and above obstacle
    int32_t length = 0;       // boards take the length from the block template instead
    BlockOrientation dir = BlockOrientation::Horizontal;
    std::vector<Cell> occupa;  // the cells the block covers

    SliderData() = default;
    SliderData(int32_t index, int32_t prefabIndex_, int32_t length_, BlockOrientation dir_,
               std::vector<Cell> occupa_)
        : _index(index), prefabIndex(prefabIndex_), length(length_), dir(dir_), occupa(std::move(occupa_)) {}

    // A block over `cells`, numbered by the board.
    static SliderData Over(int32_t prefabIndex, BlockOrientation dir, std::vector<Cell> cells);
    // A straight block of `length` cells from `topLeft`: down the column when
    // Vertical, along the row otherwise; numbered by the board.
    static SliderData Straight(int32_t prefabIndex, BlockOrientation dir, Cell topLeft, int32_t length);

    int32_t index() const { return _index; }
    void set_index(int32_t v) { _index = v; }

    bool operator==(const SliderData&) const = default;
};

// One stage: its blocks (the escape block first) and its obstacles.
struct Level {
    int32_t bestStep = 0;  // target move count; the result panel rates against it
    std::vector<SliderData> sliders;
    std::vector<SliderData> obstacles;

    Level() = default;
    Level(std::vector<SliderData> sliders_, std::vector<SliderData> obstacles_)
        : sliders(std::move(sliders_)), obstacles(std::move(obstacles_)) {}

    bool operator==(const Level&) const = default;
};

// Free cells of one touched block in each direction.
struct Movement {
    int32_t Left = 0, Right = 0, Up = 0, Down = 0;

    Movement() = default;
    Movement(int32_t _Left, int32_t _Right, int32_t _Up, int32_t _Down)
        : Left(_Left), Right(_Right), Up(_Up), Down(_Down) {}
    bool operator==(const Movement&) const = default;
};

// One step of a hint solution: block `x` moves so that its top-left cell is
// (row y, column z). (-1, -1, -1) means no step.
struct HintStep {
    int32_t x = -1, y = -1, z = -1;

    HintStep() = default;
    HintStep(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const HintStep&) const = default;
};

// A block as the hint solvers see it; made afresh for each solver run.
struct BlockData {
    int32_t index = -1;
    int32_t prefabIndex = -1;
    int32_t length = 0;
    BlockOrientation dir = BlockOrientation::Horizontal;
    const void* tet = nullptr;            // picture reference; nothing reads it
    std::vector<Cell>* occupa = nullptr;  // the block's own cell list, not a copy
    char16_t hrRoadSign = u'|';           // the block's character in the solver's map
};

// JSON mapping of the level file. Reading throws nlohmann::json::exception on
// wrong types or missing keys; the data-file reader turns that into "no data".
namespace eng {
void to_json(nlohmann::json& j, const Cell& c);
void from_json(const nlohmann::json& j, Cell& c);
}  // namespace eng
void to_json(nlohmann::json& j, const SliderData& s);
void from_json(const nlohmann::json& j, SliderData& s);
void to_json(nlohmann::json& j, const Level& l);
void from_json(const nlohmann::json& j, Level& l);
